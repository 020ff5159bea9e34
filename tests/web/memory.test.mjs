// The web holds what the desktop holds: a picture at the pixel budget and a sound minutes long
// load (the page's memory grows for them), a picture over the budget is an empty picture and a
// sound over it keeps its beginning, as on the desktop; no case ends the page.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  black, clickCorner, countsOf, dragIntoPen, herded, kittySize, openGame, penBrown, screenshot,
  startBrowser, waitFor,
} from './support.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(() => session?.close());

const cases = [
  // A white left half on a clear right half: each kitty a black half-square.
  { name: 'picture-at-budget-long-sound', emptyKitties: false },
  { name: 'picture-and-sound-over-budget', emptyKitties: true },
];
for (const { name, emptyKitties } of cases) {
  test(`${name}: plays, ${emptyKitties ? 'an empty' : 'the'} picture`, async () => {
    // Each kitty's copy of a picture at the budget is 16 MiB of pixels and as much of texture.
    const game = await openGame(session, name);
    await waitFor(() => game.messages.length >= 10, 'ten frames');
    assert.ok(game.messages.every((message) => countsOf(message)), 'count lines, no sound error');
    const frame = await screenshot(game);
    assert.ok(frame.count(black) > 8 * 1000, 'black kitties');
    assert.equal(frame.hasSquareOf(black, kittySize - 2), emptyKitties);
    assert.equal(frame.hasSquareOf(black, kittySize / 2 - 2), true);

    await clickCorner(game);
    await dragIntoPen(game, frame.boundsOf(penBrown));
    await waitFor(() => herded(game) > 0, 'a herded kitty');
    await waitFor(async () => (await game.page.evaluate(() => window.audioStarts)).length > 0,
      'the mew');
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });
}
