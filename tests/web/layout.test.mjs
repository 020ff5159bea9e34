// Where a new game puts things in a browser: the pen and the kitties at random, differently from
// one visit to the next, with not every kitty in the pen at the start, and space spreads the
// kitties over the window rather than stacking them.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  black, countsOf, kittySize, openGame, penBrown, screenshot, startBrowser, stepFrames,
} from './support.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(() => session?.close());

describe('a new game in a browser', () => {
  test('each visit places the pen and the kitties afresh, not all in the pen', async () => {
    const visits = [];
    for (let visit = 0; visit < 2; ++visit) {
      const game = await openGame(session, 'game', { heldFrames: true });
      await stepFrames(game, 1);
      const frame = await screenshot(game);
      const counts = countsOf(game.messages[0]);
      assert.ok(counts, `the first frame's count lines: ${game.messages[0]}`);
      visits.push({ pen: frame.boundsOf(penBrown), kitties: frame.count(black), herded: counts[7] });
      await game.page.close();
    }
    for (const { pen, herded } of visits) {
      assert.ok(pen, 'the pen is drawn');
      assert.ok(herded < 8, `every kitty started in the pen at ${JSON.stringify(pen)}`);
    }
    assert.notDeepEqual(visits[0], visits[1], 'two visits started alike');
  });

  test('space scatters the kitties over the window', async () => {
    const game = await openGame(session, 'game', { heldFrames: true });
    await stepFrames(game, 1);
    await game.page.keyboard.press('Space');
    await stepFrames(game, 1);
    // Eight kitties at random over the window: the box around them is far larger than a kitty
    // in one direction at least (stacked, it is one kitty's square).
    const kitties = (await screenshot(game)).boundsOf(black);
    assert.ok(kitties, 'kitties are drawn');
    const spread = Math.max(kitties.right - kitties.left, kitties.bottom - kitties.top);
    assert.ok(spread > 3 * kittySize, `kitties stand within ${JSON.stringify(kitties)}`);
    await game.page.close();
  });
});
