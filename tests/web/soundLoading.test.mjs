// A long mew does not hold up the game: the browser decodes the sound while the game already
// plays, and the mew is heard from when the decoding is done. The test holds the browser's
// decoding itself, so what comes before what shows whatever the machine's speed.
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  clickCorner, countsOf, dragIntoPen, herded, openGame, penBrown, screenshot, startBrowser,
  waitFor,
} from './support.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(() => session?.close());

// Every decoding of audio that the page asks for waits until window.endDecoding(succeed): then
// it is done, or fails as for bytes the browser cannot decode. Notes the bytes each was handed
// and the length of the sound each started source plays.
function holdDecoding() {
  window.decodedBytes = [];
  window.playedLengths = [];
  let end;
  const ended = new Promise((done) => {
    end = done;
  });
  window.endDecoding = end;
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (bytes) {
    window.decodedBytes.push(bytes.byteLength);
    return ended.then((succeed) => (succeed ? decode.call(this, bytes)
      : Promise.reject(new DOMException('held', 'EncodingError'))));
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.playedLengths.push(this.buffer.length);
    return start.apply(this, args);
  };
}

// An eleven-minute stereo mew at 44.1 kHz, over the sound budget: 2^25 samples, 2^24 frames.
const longSound = 'long-sound';
const budgetFrames = 2 ** 24;

// Opens the game with the mew's decoding held, lets sound play and herds a kitty: frames then ask
// for the mew, ten of them while it is still being decoded.
async function herdWhileDecoding() {
  const game = await openGame(session, longSound, { initScripts: [holdDecoding] });
  assert.ok(countsOf(game.messages[0]), 'the first frame, with no sound error line');
  await waitFor(async () => (await game.page.evaluate(() => window.decodedBytes)).length === 1,
    'the mew handed to the decoder');
  const pen = (await screenshot(game)).boundsOf(penBrown);
  await clickCorner(game);
  await dragIntoPen(game, pen);
  await waitFor(() => herded(game) > 0, 'a herded kitty');
  const frames = game.messages.length;
  await waitFor(() => game.messages.length >= frames + 10, 'ten frames with a herded kitty');
  return game;
}

const played = (game) => game.page.evaluate(() => window.playedLengths);

test('the game plays while a long mew is decoded, and mews once it is', async () => {
  const game = await herdWhileDecoding();
  // A mew asked for before its sound is there is not played, then or later.
  assert.deepEqual(await played(game), []);

  await game.page.evaluate(() => window.endDecoding(true));
  await waitFor(async () => (await played(game)).length > 0, 'the mew, once decoded');
  assert.ok(herded(game) > 0);
  // The decoder was handed the beginning that the budget keeps, not the whole file, and that
  // beginning is the whole budget.
  const file = join(process.env.KITTYPEN_WEB_PAGES, longSound, 'data/mew.mp3');
  const [handed] = await game.page.evaluate(() => window.decodedBytes);
  assert.ok(handed < statSync(file).size, `${handed} bytes handed`);
  assert.equal((await played(game))[0], budgetFrames);
  assert.ok(game.messages.every((message) => countsOf(message)), 'count lines only');
  assert.deepEqual(game.errors, []);
  await game.page.close();
});

test('a mew the browser then fails to decode stays silent, and the game plays on', async () => {
  const game = await herdWhileDecoding();
  await game.page.evaluate(() => window.endDecoding(false));
  const frames = game.messages.length;
  await waitFor(() => game.messages.length >= frames + 10, 'ten frames more');
  assert.deepEqual(await played(game), []);
  assert.ok(game.messages.every((message) => countsOf(message)), 'count lines only');
  assert.deepEqual(game.errors, []);
  await game.page.close();
});
