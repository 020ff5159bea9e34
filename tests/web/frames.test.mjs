// The web build draws what it always drew: four scenes played frame by frame with a fixed seed
// (tests/support/webSteppedPlay.mjs), each frame equal pixel for pixel to the one recorded from
// the build before it (tests/fixtures/web/, made by record-frames.mjs), with the same count lines.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { openSteppedGame, scenes } from '../support/webSteppedPlay.mjs';
import { canvasPng, decode, startBrowser } from './support.mjs';

const references = join(process.env.KITTYPEN_SOURCE_DIR, 'tests/fixtures/web');

let session;
before(async () => {
  session = await startBrowser();
});
after(() => session?.close());

// How the two pictures differ: the pixels that do, and the largest difference of a component.
function difference(picture, reference) {
  let pixels = 0;
  let largest = 0;
  for (let i = 0; i < picture.rgba.length; i += 4) {
    let differs = false;
    for (let component = 0; component < 3; ++component) {
      const apart = Math.abs(picture.rgba[i + component] - reference.rgba[i + component]);
      largest = Math.max(largest, apart);
      differs ||= apart > 0;
    }
    if (differs) ++pixels;
  }
  return { pixels, largest };
}

test('the stepped scenes draw the recorded frames and count lines', async () => {
  const game = await openSteppedGame(session.browser, `${session.address}game/`);
  for (const [name, play] of scenes) {
    await play(game);
    const frame = await decode(game.page, await canvasPng(game.page));
    const reference = await decode(game.page, readFileSync(join(references, `${name}.png`)));
    assert.deepEqual(difference(frame, reference), { pixels: 0, largest: 0 }, name);
    assert.equal(`${game.messages.at(-1)}\n`, readFileSync(join(references, `${name}.txt`), 'utf8'));
  }
  assert.deepEqual(game.errors, []);
  await game.page.close();
});
