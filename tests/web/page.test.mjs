// The web build played in Debian's headless Chromium, from outside the game as a player would:
// the page's canvas and console, the mouse and keys, and the Web Audio sources it starts.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  backgroundGrey, black, blackKept, clickCorner, countBoxColour, countDigit, countText, countsOf,
  desktopScreenshot, dragIntoPen, height, herded, isRunningCount, kittySize, openGame, pagePoint,
  pause, penBrown, penSize, screenshot, soundError, startBrowser, stepFrames, waitFor, white, width,
} from './support.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(() => session?.close());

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
    // Frames held, so that the kitties walk one frame between screenshots however busy the
    // machine is; a scatter takes them further than that, and away from where they stood.
    const game = await openGame(session, 'game', { heldFrames: true });
    await stepFrames(game, 1);
    const first = await screenshot(game);
    await stepFrames(game, 1);
    const second = await screenshot(game);
    await game.page.keyboard.press('Space');
    await stepFrames(game, 1);
    const scattered = await screenshot(game);
    const walked = blackKept(first, second);
    const jumped = blackKept(second, scattered);
    assert.ok(jumped < 0.4, 'kitties stand elsewhere after space');
    assert.ok(jumped < walked, `space moves kitties further than a walk (${jumped} vs ${walked})`);
    await game.page.close();
  });

  test('Escape stops the frames and leaves the last one shown', async () => {
    const game = await openGame(session);
    await game.page.keyboard.press('Escape');
    // The page says so once the game has ended, after its last frame.
    await game.page.getByText('The game has ended').waitFor();
    const frames = game.messages.length;
    await pause(500);
    assert.equal(game.messages.length, frames);
    const last = await screenshot(game);
    assert.ok(last.count(backgroundGrey) > (width * height) / 2);
    assert.ok(last.boundsOf(penBrown));
    await game.page.keyboard.press('Escape');
    await game.page.mouse.click(...(await pagePoint(game, 500, 400)));
    await pause(100);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test('mews once a click has let sound play and a kitty is herded, not before', async () => {
    const game = await openGame(session);
    const audioStarts = () => game.page.evaluate(() => window.audioStarts);
    // Before any click or key the browser holds sound back, even if a kitty started in the pen.
    assert.ok((await audioStarts()).every((state) => state !== 'running'));
    await clickCorner(game);
    const pen = (await screenshot(game)).boundsOf(penBrown);
    await dragIntoPen(game, pen);
    await waitFor(async () => (await audioStarts()).at(-1) === 'running', 'a mew that is heard');
    assert.ok(herded(game) > 0);
    await game.page.close();
  });
});

describe('the game on other displays', () => {
  // Refreshes of a display held by the test (so the machine's load does not count): the game's
  // frames in one second of them, whose count lines are eight a frame.
  const cases = [
    { hertz: 250, frames: [62, 63] },  // a faster display: one update per 16 ms
    { hertz: 60, frames: [58, 61] },  // about one a refresh: an early one counts
    { hertz: 30, frames: [30, 30] },  // a slower one: one a refresh
  ];
  for (const { hertz, frames } of cases) {
    test(`at ${hertz} Hz the game draws ${frames.join(' to ')} frames a second`, async () => {
      const game = await openGame(session, 'game', { heldFrames: true });
      await stepFrames(game, 1);
      const loggedLines = () => game.page.evaluate(() => window.loggedLines);
      const linesBefore = await loggedLines();
      await stepFrames(game, hertz, 1000 / hertz);
      const drawn = ((await loggedLines()) - linesBefore) / 8;
      assert.ok(drawn >= frames[0] && drawn <= frames[1], `${drawn} frames`);
      await game.page.close();
    });
  }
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

      await clickCorner(game);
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
