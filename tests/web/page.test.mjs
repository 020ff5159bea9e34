// The web build played in Debian's headless Chromium, from outside the game as a player would:
// the page's canvas and console, the mouse and keys, and the Web Audio sources it starts.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  backgroundGrey, black, countBoxColour, countDigit, countText, countsOf, desktopScreenshot,
  height, herded, isRunningCount, kittySize, openGame, pause, penBrown, penSize, screenshot,
  soundError, startBrowser, waitFor, white, width,
} from './support.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(() => session?.close());

// Drags from inside the pen's top-left corner across it, a step per frame or so: each step of a
// drag sets a kitty down under the pointer, inside the pen.
async function dragIntoPen(game, pen) {
  const { mouse } = game.page;
  await mouse.move(pen.left + 20, pen.top + 20);
  await mouse.down();
  for (let step = 1; step <= 6; ++step) {
    await mouse.move(pen.left + 20 + step * 20, pen.top + 20 + step * 10);
    await pause(40);
  }
  await mouse.up();
}

// Black pixels of the second picture that were black in the first, as a share of the first's.
function blackKept(first, second) {
  let kept = 0;
  let all = 0;
  for (let y = 0; y < first.height; ++y) {
    for (let x = 0; x < first.width; ++x) {
      if (!first.is(x, y, black)) continue;
      ++all;
      if (second.is(x, y, black)) ++kept;
    }
  }
  return kept / all;
}

// The text's pixels outside the digit, which may differ between two games.
function textWithoutDigit(picture) {
  return [
    picture.mask(white, { ...countText, right: countDigit.left }),
    picture.mask(white, { ...countText, left: countDigit.right }),
  ];
}

describe('the game in a browser', () => {
  test('shows the frame at the canvas size, as the desktop game draws it', async () => {
    const game = await openGame(session);
    const frame = await screenshot(game);
    const canvas = await game.page.locator('canvas').evaluate((element) => {
      const box = element.getBoundingClientRect();
      return [element.width, element.height, box.width, box.height];
    });
    assert.deepEqual(canvas, [width, height, width, height]);
    assert.deepEqual(game.errors, []);

    assert.ok(frame.count(backgroundGrey) > (width * height) / 2, 'a grey 200 background');
    // The pen may stand partly beyond the window's right edge: its left edge can be as far right
    // as 150 pixels from it.
    const pen = frame.boundsOf(penBrown);
    const [penWidth, penHeight] = penSize;
    assert.deepEqual(
      [pen.right - pen.left, pen.bottom - pen.top],
      [Math.min(penWidth, width - pen.left), penHeight],
    );
    const box = { left: 5, top: 5, right: 225, bottom: 55 };
    assert.equal(frame.count(countBoxColour, box) + frame.count(white, box), 220 * 50);
    assert.ok(frame.count(white, countText) > 100, 'white text in the box');
    const desktop = await desktopScreenshot(game.page);
    assert.deepEqual(textWithoutDigit(frame), textWithoutDigit(desktop));

    assert.ok(frame.count(black) > 8 * 1000, 'black kitties');
    assert.ok(!frame.hasSquareOf(black, kittySize - 2), 'kitties in their silhouettes');
    // The rat: a tinted grey mouse with a pink tail below the pen and the kitties' start.
    const rat = { left: 0, top: height - 200, right: width, bottom: height };
    let pink = 0;
    for (let y = rat.top; y < rat.bottom; ++y) {
      for (let x = rat.left; x < rat.right; ++x) {
        const [red, , blue] = frame.at(x, y);
        if (red - blue > 15) ++pink;
      }
    }
    assert.ok(pink > 0, 'the rat');
    await game.page.close();
  });

  test('writes each frame its eight count lines as one console message', async () => {
    const game = await openGame(session);
    await waitFor(() => game.messages.length >= 30, 'thirty frames');
    for (const message of game.messages) {
      const counts = countsOf(message);
      assert.ok(counts, `not eight count lines: ${JSON.stringify(message)}`);
      assert.ok(isRunningCount(counts), `not a running count: ${counts}`);
    }
    await game.page.close();
  });

  test('a drag into the pen herds kitties: the count drops in the console and in the box', async () => {
    const game = await openGame(session);
    const before = await screenshot(game);
    const herdedBefore = herded(game);
    await dragIntoPen(game, before.boundsOf(penBrown));
    await waitFor(() => herded(game) > herdedBefore, 'a herded kitty');
    await pause(100);
    const afterDrag = await screenshot(game);
    assert.notEqual(afterDrag.mask(white, countDigit), before.mask(white, countDigit));
    assert.deepEqual(textWithoutDigit(afterDrag), textWithoutDigit(before));
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test('space scatters the kitties', async () => {
    const game = await openGame(session);
    const first = await screenshot(game);
    const second = await screenshot(game);
    const framesBeforeSpace = game.messages.length;
    await game.page.keyboard.press('Space');
    await waitFor(() => game.messages.length > framesBeforeSpace + 1, 'a frame after space');
    const scattered = await screenshot(game);
    // How far kitties walk between two screenshots depends on the machine's load; a scatter
    // takes them further than that, and away from where they stood.
    const walked = blackKept(first, second);
    const jumped = blackKept(second, scattered);
    assert.ok(jumped < 0.4, 'kitties stand elsewhere after space');
    assert.ok(jumped < walked, `space moves kitties further than a walk (${jumped} vs ${walked})`);
    await game.page.close();
  });

  test('Escape stops the frames and leaves the last one shown', async () => {
    const game = await openGame(session);
    await game.page.keyboard.press('Escape');
    await pause(200);
    const frames = game.messages.length;
    await pause(500);
    assert.equal(game.messages.length, frames);
    const last = await screenshot(game);
    assert.ok(last.count(backgroundGrey) > (width * height) / 2);
    assert.ok(last.boundsOf(penBrown));
    await game.page.keyboard.press('Escape');
    await game.page.mouse.click(500, 400);
    await pause(100);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test('mews once a click has let sound play and a kitty is herded, not before', async () => {
    const game = await openGame(session);
    const audioStarts = () => game.page.evaluate(() => window.audioStarts);
    await game.page.mouse.click(1, height - 2);
    await pause(500);
    // A kitty may have started in the pen; then the mew plays already.
    assert.equal((await audioStarts()).length > 0, herded(game) > 0);
    const pen = (await screenshot(game)).boundsOf(penBrown);
    await dragIntoPen(game, pen);
    await waitFor(async () => (await audioStarts()).length > 0, 'a Web Audio source started');
    assert.ok(herded(game) > 0);
    assert.equal((await audioStarts()).at(-1), 'running');
    await game.page.close();
  });
});

describe('the game on a faster display', () => {
  test('updates at most once per 16 ms, whatever the display refresh', async () => {
    const page = await session.browser.newPage();
    // A display of 250 Hz: animation frames every 4 ms. Frames and refreshes are counted inside
    // the page, as the console's messages reach the test late, in bursts.
    await page.addInitScript(() => {
      window.counts = { frames: 0, refreshes: 0 };
      window.requestAnimationFrame = (callback) =>
        setTimeout(() => {
          ++window.counts.refreshes;
          callback(performance.now());
        }, 4);
      const log = console.log;
      console.log = (...args) => {
        ++window.counts.frames;
        log.apply(console, args);
      };
    });
    await page.goto(`${session.address}game/`);
    const counts = () => page.evaluate(() => ({ ...window.counts, now: performance.now() }));
    await waitFor(async () => (await counts()).frames >= 2, 'the first frame');
    const before = await counts();
    await pause(3000);
    const after = await counts();
    const milliseconds = after.now - before.now;
    // Refreshes beyond what the cap lets through, or the test shows nothing; how many more the
    // page manages depends on the machine's load, as each drawn frame takes its time.
    const refreshes = after.refreshes - before.refreshes;
    assert.ok(refreshes > milliseconds / 16 + 10, `a faster display: ${refreshes} refreshes`);
    // One frame of credit, and one at each end of the window.
    const drawn = after.frames - before.frames;
    assert.ok(drawn <= milliseconds / 16 + 3, `${drawn} frames in ${milliseconds} ms`);
    await page.close();
  });
});

describe('the game in a browser with spoiled data', () => {
  const cases = [
    { name: 'missing-picture-undecodable-sound', emptyKitties: true },
    { name: 'undecodable-picture-missing-sound', emptyKitties: true },
    { name: 'foreign-sound', emptyKitties: false },  // a WAV file under the MP3's name
  ];
  for (const { name, emptyKitties } of cases) {
    test(`${name}: the one sound error line and silence`, async () => {
      const game = await openGame(session, name);
      await waitFor(() => game.messages.length >= 10, 'ten frames');
      // Standard output, as on the desktop: the sound's error line, then count lines.
      assert.equal(game.messages[0], soundError);
      assert.ok(game.messages.slice(1).every((message) => countsOf(message)));
      assert.deepEqual(game.errors, []);
      const frame = await screenshot(game);
      // An empty picture: the kitties are black squares.
      assert.equal(frame.hasSquareOf(black, kittySize - 2), emptyKitties);

      await game.page.mouse.click(1, height - 2);
      await dragIntoPen(game, frame.boundsOf(penBrown));
      await waitFor(() => herded(game) > 0, 'a herded kitty');
      await pause(200);
      assert.deepEqual(await game.page.evaluate(() => window.audioStarts), []);
      assert.equal(game.messages.filter((message) => message === soundError).length, 1);
      assert.deepEqual(game.errors, []);
      await game.page.close();
    });
  }
});
