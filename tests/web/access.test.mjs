// The page for every player: the count as page text that anyone can read and a screen reader
// announces once per change, the keyboard through the page's controls while the keys still play,
// the page's words while there is no game (loading, failed, ended) with the game's buttons off,
// and axe-core's audit before play, during play and after Escape.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';

import {
  blackKept, herded, openGame, pagePoint, pause, penBrown, screenshot, startBrowser, stepFrames,
  waitFor,
} from './support.mjs';

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

let session;
before(async () => {
  session = await startBrowser();
});
after(() => session?.close());

// Every text the count's element has held, recorded as the page changes it.
function recordCountTexts() {
  window.countTexts = [];
  addEventListener('DOMContentLoaded', () => {
    const count = document.getElementById('count');
    new MutationObserver(() => window.countTexts.push(count.textContent))
      .observe(count, { childList: true, characterData: true, subtree: true });
  });
}

const countText = (left) => `You have ${left} left to herd!`;
const gameButtons = (page) => ['Scatter', /^(Pull together|Push apart)$/]
  .map((name) => page.getByRole('button', { name }));

async function axeViolations(page) {
  await page.addScriptTag({ path: axeScript });
  const results = await page.evaluate(() => window.axe.run(document));
  return results.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) =>
    node.target.join(' ')).join(', ')}`);
}

describe('the count as page text', () => {
  test('says what the frame says, in a polite live region, once per change', async () => {
    const game = await openGame(session, 'game', { heldFrames: true });
    await game.page.addInitScript(recordCountTexts);
    await game.page.reload();
    await waitFor(() => game.page.evaluate(() => window.frameRequested()), 'the frame loop');
    await stepFrames(game, 2);
    const count = game.page.getByRole('status').filter({ hasText: 'left to herd' });
    assert.equal(await count.getAttribute('id'), 'count');
    assert.equal(await count.textContent(), countText(8 - herded(game)));
    // Drag kitties into the pen, frame by frame, until the count has changed more than once.
    const pen = (await screenshot(game)).boundsOf(penBrown);
    const { mouse } = game.page;
    await mouse.move(...(await pagePoint(game, pen.left + 20, pen.top + 20)));
    await mouse.down();
    const counts = [herded(game)];
    for (let step = 1; step <= 16 && new Set(counts).size < 3; ++step) {
      await mouse.move(...(await pagePoint(game, pen.left + 20 + step * 12, pen.top + 20 + step * 8)));
      await stepFrames(game, 3);
      counts.push(herded(game));
    }
    await mouse.up();
    await stepFrames(game, 30);
    assert.equal(await count.textContent(), countText(8 - herded(game)));
    // One change of the region for each change of the count, and the frames in between none.
    const texts = await game.page.evaluate(() => window.countTexts);
    const herdedCounts = game.messages.map((message) => Number.parseInt(message.split('\n').at(-1), 10))
      .filter((done, frame, all) => frame === 0 || done !== all[frame - 1]);
    assert.ok(herdedCounts.length >= 3, `the count changed twice: ${herdedCounts}`);
    assert.deepEqual(texts, herdedCounts.map((done) => countText(8 - done)));
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test('the canvas is named, and says how to play', async () => {
    const game = await openGame(session);
    const canvas = game.page.getByRole('img', { name: /kittypen/ });
    assert.equal(await canvas.evaluate((element) => element.tagName), 'CANVAS');
    const description = await canvas.evaluate((element) =>
      document.getElementById(element.getAttribute('aria-describedby')).textContent);
    assert.match(description, /Herd the kitties into the brown pen/);
    await game.page.close();
  });
});

describe('the keyboard', () => {
  // Whether the game took the key: the browser's GLUT stops the browser's own use of every key
  // it hands the game, before this listener sees it.
  async function takenByGame(page, key) {
    await page.evaluate(() => {
      window.keyTaken = null;
      addEventListener('keydown', (event) => {
        window.keyTaken = event.defaultPrevented;
      }, { capture: true, once: true });
    });
    await page.keyboard.press(key);
    await waitFor(() => page.evaluate(() => window.keyTaken !== null), `the ${key} key`);
    return page.evaluate(() => window.keyTaken);
  }

  const focused = (page) => page.evaluate(() => {
    const element = document.activeElement;
    return { id: element.id, outline: getComputedStyle(element).outlineStyle };
  });

  test('Tab and Shift+Tab reach both buttons during play, with a visible focus', async () => {
    const game = await openGame(session);
    const { page } = game;
    await page.mouse.click(...(await pagePoint(game, 1, 700)));
    await page.keyboard.press('Tab');
    assert.deepEqual(await focused(page), { id: 'scatter', outline: 'solid' });
    await page.keyboard.press('Tab');
    assert.deepEqual(await focused(page), { id: 'pairForce', outline: 'solid' });
    await page.keyboard.press('Shift+Tab');
    assert.deepEqual(await focused(page), { id: 'scatter', outline: 'solid' });
    // Frames went on meanwhile.
    const frames = game.messages.length;
    await waitFor(() => game.messages.length > frames + 2, 'frames during play');
    await page.close();
  });

  test('with a button focused, r and Escape still go to the game', async () => {
    const game = await openGame(session);
    const { page } = game;
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal((await focused(page)).id, 'pairForce');
    assert.equal(await takenByGame(page, 'r'), true);
    await page.getByRole('button', { name: 'Push apart' }).waitFor();
    assert.equal((await focused(page)).id, 'pairForce');
    await page.keyboard.press('Escape');
    await page.getByText('The game has ended').waitFor();
    await page.close();
  });

  test('space scatters the kitties from the page, and from the focused Scatter button', async () => {
    const game = await openGame(session, 'game', { heldFrames: true });
    await stepFrames(game, 2);
    const scatteredBy = async (pressSpace) => {
      const before = await screenshot(game);
      await pressSpace();
      await stepFrames(game, 1);
      return blackKept(before, await screenshot(game));
    };
    const walked = await scatteredBy(async () => {});
    assert.ok(await scatteredBy(() => game.page.keyboard.press('Space')) < Math.min(0.4, walked));
    await game.page.keyboard.press('Tab');
    assert.equal((await focused(game.page)).id, 'scatter');
    assert.ok(await scatteredBy(() => game.page.keyboard.press('Space')) < Math.min(0.4, walked));
    await game.page.close();
  });

  test('the help names the keys where there is a keyboard, and not on a touch screen', async () => {
    const keys = /space scatters, r pulls or pushes, Escape ends/;
    const desktop = await openGame(session);
    assert.match(await desktop.page.locator('#help').innerText(), keys);
    await desktop.page.close();
    const phone = await openGame(session, 'game',
      { viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    assert.doesNotMatch(await phone.page.locator('#help').innerText(), keys);
    await phone.page.close();
  });
});

describe('the page with no game running', () => {
  test('says it is loading, with the buttons off, until the first frame', async () => {
    const page = await session.browser.newPage({ viewport: { width: 1280, height: 1000 } });
    let release;
    const held = new Promise((done) => {
      release = done;
    });
    await page.route('**/index.wasm', async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(`${session.address}game/`);
    await page.getByRole('status').filter({ hasText: 'Loading the game' }).waitFor();
    for (const button of gameButtons(page)) assert.equal(await button.isDisabled(), true);
    release();
    await page.getByText('Loading the game').waitFor({ state: 'hidden' });
    for (const button of gameButtons(page)) await button.waitFor({ state: 'visible' });
    for (const button of gameButtons(page)) assert.equal(await button.isEnabled(), true);
    await page.close();
  });

  const failures = [
    { name: 'no network', answer: (route) => route.abort('failed') },
    { name: 'a server without the module', answer: (route) => route.fulfill({ status: 404 }) },
  ];
  for (const { name, answer } of failures) {
    test(`says in words that the game could not be loaded, from ${name}`, async () => {
      const page = await session.browser.newPage({ viewport: { width: 1280, height: 1000 } });
      await page.route('**/index.wasm', answer);
      await page.goto(`${session.address}game/`);
      await page.getByText('The game could not be loaded').waitFor();
      assert.ok(await page.getByRole('button', { name: 'Try again' }).isVisible());
      for (const button of gameButtons(page)) assert.equal(await button.isDisabled(), true);
      await page.close();
    });
  }

  test('after Escape the game buttons are off', async () => {
    const game = await openGame(session);
    for (const button of gameButtons(game.page)) assert.equal(await button.isEnabled(), true);
    await game.page.keyboard.press('Escape');
    await game.page.getByText('The game has ended').waitFor();
    for (const button of gameButtons(game.page)) assert.equal(await button.isDisabled(), true);
    await game.page.close();
  });
});

describe('axe-core', () => {
  const screens = [
    { name: 'a desktop window', options: { viewport: { width: 1280, height: 1000 } } },
    {
      name: 'a phone held upright',
      options: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
    },
  ];
  for (const { name, options } of screens) {
    test(`finds nothing on ${name}: before play, during play and after Escape`, async () => {
      const game = await openGame(session, 'game', { heldFrames: true, ...options });
      assert.deepEqual(await axeViolations(game.page), [], 'before play');
      await stepFrames(game, 3);
      assert.deepEqual(await axeViolations(game.page), [], 'during play');
      await game.page.keyboard.press('Escape');
      await game.page.getByText('The game has ended').waitFor();
      await pause(100);
      assert.deepEqual(await axeViolations(game.page), [], 'after Escape');
      await game.page.close();
    });
  }
});
