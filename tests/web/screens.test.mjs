// The web page on every screen, played as a player would: a phone held either way, a small window
// and a large one; a finger on the game, the page's own buttons, the end of a game, the icon and
// manifest, and play without a network.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../../tools/serve-web.mjs';

import {
  black, blackKept, height, herded, openGame, pagePoint, pause, penBrown, screenshot,
  startBrowser, stepFrames, waitFor, width,
} from './support.mjs';

const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const screens = [
  {
    name: 'a phone of three pixels a point held sideways',
    options: { ...phone, deviceScaleFactor: 3, viewport: { width: 844, height: 390 } },
  },
  { name: 'a phone held sideways', options: { ...phone, viewport: { width: 844, height: 390 } } },
  { name: 'a phone held upright', options: { ...phone, viewport: { width: 390, height: 844 } } },
  { name: 'a small window', options: { viewport: { width: 800, height: 600 } } },
  { name: 'a large window', options: { viewport: { width: 1280, height: 1000 } }, exact: true },
  {
    name: 'a high-density screen', exact: true,
    options: { viewport: { width: 1280, height: 1000 }, deviceScaleFactor: 2 },
  },
  {
    name: 'a screen of three pixels a point', exact: true,
    options: { viewport: { width: 1280, height: 1000 }, deviceScaleFactor: 3 },
  },
];
// The most backing pixels the page draws: four times the game's own.
const backingBudget = 4 * width * height;

let session;
before(async () => {
  session = await startBrowser();
});
after(() => session?.close());

// The boxes of the canvas and the buttons shown, the canvas's backing store, the display's pixel
// ratio, the window and how far the page could scroll, as the page lays them out now.
function layoutOf(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const canvas = document.getElementById('canvas');
    const root = document.scrollingElement;
    return {
      canvas: box(canvas),
      store: [canvas.width, canvas.height],
      ratio: devicePixelRatio,
      buttons: [...document.querySelectorAll('#controls button')]
        .filter((button) => button.offsetParent).map(box),
      help: box(document.getElementById('help')),
      window: [innerWidth, innerHeight],
      scrollable: [root.scrollWidth - root.clientWidth, root.scrollHeight - root.clientHeight],
    };
  });
}

const inside = (box, [windowWidth, windowHeight]) =>
  box.left >= 0 && box.top >= 0 && box.right <= windowWidth + 0.5 && box.bottom <= windowHeight + 0.5;
const overlap = (a, b) =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

function checkFit(layout, exact) {
  const { canvas } = layout;
  const shown = [canvas.right - canvas.left, canvas.bottom - canvas.top];
  // Drawn at the display's resolution, a backing pixel for each of the display's, within the
  // budget, beyond which it keeps its proportions; never fewer pixels than the game's own, where
  // the count's strokes would fall between them.
  let store = shown.map((side) => Math.round(side * layout.ratio));
  if (store[0] < width || store[1] < height) store = [width, height];
  if (store[0] * store[1] > backingBudget) {
    const shrink = Math.sqrt(backingBudget / (store[0] * store[1]));
    store = store.map((side) => Math.floor(side * shrink));
  }
  assert.deepEqual(layout.store, store);
  assert.ok(inside(canvas, layout.window), `the game inside the window: ${JSON.stringify(canvas)}`);
  // Its proportions, to the pixel that rounding the displayed size may cost.
  assert.ok(Math.abs(shown[0] * height - shown[1] * width) <= width, `proportions: ${shown}`);
  assert.deepEqual(layout.scrollable, [0, 0], 'a page that does not scroll');
  for (const button of layout.buttons) {
    assert.ok(button.right - button.left >= 44 && button.bottom - button.top >= 44, 'a finger-sized button');
    assert.ok(inside(button, layout.window), 'a button inside the window');
    assert.ok(!overlap(button, canvas), 'a button off the game');
  }
  assert.ok(inside(layout.help, layout.window), 'the line on how to play inside the window');
  if (exact) assert.deepEqual(shown, [width, height]);
  // Whatever the window, the game takes most of what it could have.
  const [windowWidth, windowHeight] = layout.window;
  assert.ok(shown[0] >= 0.5 * Math.min(windowWidth, (windowHeight * width) / height), `large: ${shown}`);
}

// Touch points sent as the touch screen sends them, through the DevTools protocol.
async function touchScreen(game) {
  const protocol = await game.page.context().newCDPSession(game.page);
  const send = (type, points) => protocol.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
  return {
    start: (...points) => send('touchStart', points),
    move: (...points) => send('touchMove', points),
    end: () => send('touchEnd', []),
  };
}

// The pen's box in the game's world, from the canvas as the page shows it: on a phone that is
// neither the game's size nor its backing store's.
async function penOf(game) {
  const frame = await screenshot(game);
  const pen = frame.boundsOf(penBrown);
  const [across, down] = [width / frame.width, height / frame.height];
  return {
    left: pen.left * across, top: pen.top * down, right: pen.right * across, bottom: pen.bottom * down,
  };
}

// Points of the game's world along a line, on the page.
async function pathOnPage(game, from, to, steps) {
  const points = [];
  for (let step = 0; step <= steps; ++step) {
    const x = from[0] + ((to[0] - from[0]) * step) / steps;
    const y = from[1] + ((to[1] - from[1]) * step) / steps;
    points.push(await pagePoint(game, x, y));
  }
  return points;
}

// The root mean square distance of the black (kitty) pixels from their centre.
function spreadOf(picture) {
  let count = 0;
  let sumX = 0;
  let sumY = 0;
  let sumSquares = 0;
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      if (!picture.is(x, y, black)) continue;
      ++count;
      sumX += x;
      sumY += y;
      sumSquares += x * x + y * y;
    }
  }
  return Math.sqrt(sumSquares / count - (sumX / count) ** 2 - (sumY / count) ** 2);
}

describe('the page on every screen', () => {
  for (const { name, options, exact } of screens) {
    test(`on ${name} the game fits whole, in proportion, with its controls beside it`, async () => {
      const game = await openGame(session, 'game', options);
      checkFit(await layoutOf(game.page), exact);
      // Turned or resized, it fits again by the next frame: the browser passes the resize on as
      // it draws, before the page's frame callbacks, and the game's frame sizes the backing store.
      const { width: windowWidth, height: windowHeight } = options.viewport;
      await game.page.setViewportSize({ width: windowHeight, height: windowWidth });
      const frames = game.messages.length;
      await waitFor(() => game.messages.length >= frames + 2, 'a frame after the turn');
      checkFit(await layoutOf(game.page), false);
      assert.deepEqual(game.errors, []);
      await game.page.close();
    });
  }
});

describe('a finger on the game', () => {
  test('a swipe or two fingers move no page, zoom nothing and drop no kitties', async () => {
    const game = await openGame(session, 'game', { ...screens[0].options, heldFrames: true });
    await stepFrames(game, 2);
    const address = game.page.url();
    const pen = await penOf(game);
    const herdedBefore = herded(game);
    const touch = await touchScreen(game);
    // Across the pen, right to left: a drag there would drop kitties into it.
    const swipe = await pathOnPage(game, [pen.right - 10, pen.top + 30], [pen.left - 200, pen.top + 40], 12);
    await touch.start(swipe[0]);
    for (const point of swipe.slice(1)) await touch.move(point);
    await touch.end();
    const [first, second] = await pathOnPage(game, [pen.left + 60, pen.top + 60], [pen.left + 120, pen.top + 80], 1);
    await touch.start(first, second);
    await touch.move([first[0] - 40, first[1] - 20], [second[0] + 40, second[1] + 20]);
    await touch.end();
    await stepFrames(game, 2);
    assert.equal(game.page.url(), address);
    assert.deepEqual(await game.page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
    assert.equal(herded(game), herdedBefore);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test('press and hold, then move: kitties drop at the finger', async () => {
    const watchPresses = () => {
      window.pressed = false;
      addEventListener('mousedown', (event) => {
        if (event.target.id === 'canvas') window.pressed = true;
      }, true);
    };
    const game = await openGame(session, 'game',
      { ...screens[0].options, heldFrames: true, initScripts: [watchPresses] });
    await stepFrames(game, 2);
    const pen = await penOf(game);
    const herdedBefore = herded(game);
    const touch = await touchScreen(game);
    const path = await pathOnPage(game, [pen.left + 20, pen.top + 20], [pen.left + 140, pen.top + 80], 6);
    await touch.start(path[0]);
    // Held still until the page has taken the finger as a press, however late a busy machine
    // runs the page's timer.
    await waitFor(() => game.page.evaluate(() => window.pressed), 'the held finger taken as a press');
    for (const point of path.slice(1)) await touch.move(point);
    await touch.end();
    await stepFrames(game, 2);
    assert.ok(herded(game) > herdedBefore, `herded ${herdedBefore}, then ${herded(game)}`);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });
});

describe("the page's buttons", () => {
  test('Scatter scatters the kitties', async () => {
    const game = await openGame(session, 'game', { heldFrames: true });
    const scatter = game.page.getByRole('button', { name: 'Scatter' });
    await stepFrames(game, 1);
    const first = await screenshot(game);
    await stepFrames(game, 1);
    const second = await screenshot(game);
    await scatter.click();
    await stepFrames(game, 1);
    const scattered = await screenshot(game);
    assert.ok(blackKept(second, scattered) < 0.4, 'kitties stand elsewhere');
    assert.ok(blackKept(second, scattered) < blackKept(first, second),
      'further than a frame of walking');
    await game.page.close();
  });

  // Drops all eight kitties in a heap away from the pen (a drag in a small circle), then takes
  // the pointer far from them.
  async function heapKitties(game) {
    const pen = (await screenshot(game)).boundsOf(penBrown);
    const spots = [[150, 250], [700, 250], [150, 500], [700, 500]];
    const clear = ([x, y]) => x + 180 < pen.left || x - 40 > pen.right || y + 180 < pen.top ||
      y - 40 > pen.bottom;
    const [x, y] = spots.find(clear);
    const { mouse } = game.page;
    await mouse.move(...(await pagePoint(game, x, y)));
    await mouse.down();
    for (let step = 0; step <= 12; ++step) {
      const angle = (step / 12) * 2 * Math.PI;
      await mouse.move(...(await pagePoint(game, x + 15 * Math.cos(angle), y + 15 * Math.sin(angle))));
    }
    await mouse.up();
    await mouse.move(...(await pagePoint(game, x < 512 ? width - 1 : 0, y < 382 ? height - 1 : 0)));
  }

  test('Pull together keeps the kitties together; Push apart parts them', async () => {
    const game = await openGame(session, 'game', { heldFrames: true });
    await stepFrames(game, 2);
    await game.page.getByRole('button', { name: 'Pull together' }).click();
    await heapKitties(game);
    await stepFrames(game, 1);
    const heap = spreadOf(await screenshot(game));
    await stepFrames(game, 120);
    const together = spreadOf(await screenshot(game));
    // The button now offers the other way.
    await game.page.getByRole('button', { name: 'Push apart' }).click();
    await heapKitties(game);
    await stepFrames(game, 120);
    const apart = spreadOf(await screenshot(game));
    assert.ok(apart > 1.8 * together,
      `spread of a heap ${heap.toFixed(0)}, pulled ${together.toFixed(0)}, pushed ${apart.toFixed(0)}`);
    // A key 'r' from a keyboard turns them too, and the button says so.
    await game.page.getByRole('button', { name: 'Pull together' }).waitFor();
    await game.page.keyboard.press('r');
    await game.page.getByRole('button', { name: 'Push apart' }).waitFor();
    await game.page.close();
  });
});

describe('the page around the game', () => {
  test('Escape ends the game, the page says so, and Play again starts a new one', async () => {
    const game = await openGame(session);
    await game.page.keyboard.press('Escape');
    await game.page.getByText('The game has ended').waitFor();
    const playAgain = game.page.getByRole('button', { name: 'Play again' });
    assert.ok(await playAgain.evaluate((button) => button === document.activeElement));
    const frames = game.messages.length;
    await playAgain.click();
    await waitFor(() => game.messages.length >= frames + 2, 'frames of a new game');
    assert.ok(await game.page.getByText('The game has ended').isHidden());
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test('the manifest is valid, its icons and the favicon are the kitty in their sizes', async () => {
    const game = await openGame(session);
    const protocol = await game.page.context().newCDPSession(game.page);
    const manifest = await protocol.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'kittypen');
    assert.ok(data.short_name);
    assert.ok(['standalone', 'fullscreen'].includes(data.display));
    assert.equal(data.orientation, 'landscape');
    const sizes = await game.page.evaluate(async (icons) => {
      const sizeOf = async (source) => {
        const bitmap = await createImageBitmap(await (await fetch(source)).blob());
        return `${bitmap.width}x${bitmap.height}`;
      };
      const favicon = document.querySelector('link[rel=icon]').href;
      return [await sizeOf(favicon), ...(await Promise.all(icons.map((icon) => sizeOf(icon.src))))];
    }, data.icons);
    assert.deepEqual(new Set(sizes), new Set(['192x192', '512x512']));
    assert.deepEqual(data.icons.map((icon) => icon.sizes), sizes.slice(1));
    await game.page.close();
  });

  test('after one visit, a reload without network plays', async () => {
    const context = await session.browser.newContext({ viewport: { width: 1280, height: 1000 } });
    const game = await openGame({ ...session, browser: context });
    await waitFor(() => game.page.evaluate(() => navigator.serviceWorker.controller !== null),
      'the service worker in charge');
    await context.setOffline(true);
    const frames = game.messages.length;
    await game.page.reload();
    await waitFor(() => game.messages.length >= frames + 2, 'frames after the reload');
    assert.ok(await game.page.getByRole('button', { name: 'Scatter' }).isVisible());
    assert.deepEqual(game.errors, []);
    await context.close();
  });
});

describe('a new build', () => {
  // A copy of the game's page, to build anew: a changed file and its service worker written again.
  const source = join(import.meta.dirname, '../..');
  const folder = mkdtempSync(join(tmpdir(), 'kittypen-build-'));
  after(() => rmSync(folder, { recursive: true, force: true }));

  function buildAnew() {
    appendFileSync(join(folder, 'index.html'), '<!-- a new build -->\n');
    const page = join(source, 'kit/web/page');
    const run = spawnSync('cmake', [`-DFOLDER=${folder}`, `-DTEMPLATE=${page}/serviceWorker.js`,
      '-P', `${page}/writeServiceWorker.cmake`], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
  }

  test('replaces the cached build whole, once no page of the old one is open', async () => {
    rmSync(folder, { recursive: true, force: true });
    cpSync(join(process.env.KITTYPEN_WEB_PAGES, 'game'), folder, { recursive: true });
    const site = await serve(folder);
    const context = await session.browser.newContext();
    try {
      const address = `http://127.0.0.1:${site.address().port}/`;
      // The caches of the open page and what it is served as index.html: a visit needs its page
      // only as far as the service worker has answered for it.
      const visit = async (inspect) => {
        const page = await context.newPage();
        await page.goto(address, { waitUntil: 'commit' });
        await waitFor(() => page.evaluate(() => navigator.serviceWorker.controller !== null),
          'the service worker in charge');
        try {
          return await inspect(page);
        } finally {
          await page.close();
        }
      };
      const cachesOf = (page) => page.evaluate(() => caches.keys());
      const served = (page) => page.evaluate(async () => (await fetch('index.html')).text());
      const [first] = await visit(cachesOf);
      buildAnew();
      // The next visit still plays the old build whole, while the new one is fetched beside it.
      await visit(async (page) => {
        assert.ok(!(await served(page)).includes('a new build'));
        await waitFor(async () => (await cachesOf(page)).length === 2, 'the new build fetched');
      });
      // Once that page is gone, the new build is served, and the old one is dropped.
      let latest = null;
      await waitFor(async () => {
        latest = await visit(async (page) => ({ names: await cachesOf(page), text: await served(page) }));
        return latest.names.length === 1;
      }, 'the old build dropped');
      assert.notEqual(latest.names[0], first);
      assert.ok(latest.text.includes('a new build'));
    } finally {
      await context.close();
      site.close();
    }
  });

  test('is offered to the player, never mid-drag, and takes over on that click', async () => {
    rmSync(folder, { recursive: true, force: true });
    cpSync(join(process.env.KITTYPEN_WEB_PAGES, 'game'), folder, { recursive: true });
    const site = await serve(folder);
    const context = await session.browser.newContext({ viewport: { width: 1280, height: 1000 } });
    try {
      // The game's frames held, as a page that animates WebGL holds up the browser's update check.
      const address = `http://127.0.0.1:${site.address().port}/`;
      const game = await openGame({ ...session, browser: context, address }, '', { heldFrames: true });
      const { page } = game;
      await stepFrames(game, 2);
      await waitFor(() => page.evaluate(() => navigator.serviceWorker.controller !== null),
        'the service worker in charge');
      const offer = page.getByRole('status').filter({ hasText: 'A new version is ready' });
      assert.ok(await offer.isHidden());

      // A drag on the game while the new build arrives: no offer until the finger or button is up.
      buildAnew();
      const { mouse } = page;
      await mouse.move(...(await pagePoint(game, 200, 600)));
      await mouse.down();
      await mouse.move(...(await pagePoint(game, 220, 610)));
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
      });
      await waitFor(() => page.evaluate(async () =>
        (await navigator.serviceWorker.getRegistration()).waiting !== null), 'the new build waiting');
      await pause(300);
      assert.ok(await offer.isHidden(), 'no offer mid-drag');
      await mouse.up();
      await offer.waitFor();
      assert.equal((await offer.innerText()).replace(/\s+/g, ' '), 'A new version is ready — Reload');
      // Unobtrusive: it takes no focus, and covers nothing of the game.
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'reload');
      const [offerBox, canvasBox] = await Promise.all(
        [offer.boundingBox(), page.locator('canvas').boundingBox()]);
      assert.ok(offerBox.y >= canvasBox.y + canvasBox.height || offerBox.x >= canvasBox.x + canvasBox.width);

      await page.evaluate(() => {
        window.oldPage = true;
      });
      await offer.getByRole('button', { name: 'Reload' }).click();
      // (A page on its way to the next one cannot be asked: not yet, then.)
      await waitFor(() => page.evaluate(() => window.oldPage === undefined &&
        document.readyState === 'complete').catch(() => false), 'the page reloaded');
      const served = await page.evaluate(async () => ({
        page: await (await fetch('index.html')).text(),
        caches: (await caches.keys()).length,
      }));
      assert.ok(served.page.includes('a new build'));
      assert.equal(served.caches, 1);
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
      site.close();
    }
  });
});

describe('a browser without WebGL', () => {
  test('the page says so in words', async () => {
    const bare = await startBrowser(undefined, ['--disable-webgl', '--disable-3d-apis']);
    try {
      const page = await bare.browser.newPage();
      const errors = [];
      const messages = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      page.on('console', (message) => messages.push(message.text()));
      await page.goto(`${bare.address}game/`);
      await page.getByText('draws with WebGL').waitFor();
      // Once the game and its data have come, it still does not start.
      await page.waitForLoadState('networkidle');
      assert.deepEqual(errors, []);
      assert.deepEqual(messages, []);
    } finally {
      await bare.close();
    }
  });
});
