// The page fetches its pictures from the data/ folder beside it at every load, as the desktop
// game reads its data folder: a picture replaced on the server shows at the next load, with no
// rebuild.
import assert from 'node:assert/strict';
import { copyFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { black, kittySize, openGame, screenshot, startBrowser } from './support.mjs';

test('a kitty picture replaced on the server shows at the next load', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'kittypen-served-'));
  cpSync(join(process.env.KITTYPEN_WEB_PAGES, 'game'), folder, { recursive: true });
  const session = await startBrowser(folder);
  try {
    const silhouettes = await openGame(session, '');
    assert.equal((await screenshot(silhouettes)).hasSquareOf(black, kittySize - 2), false);
    await silhouettes.page.close();

    // An opaque picture: tinted black, each kitty is a black square.
    copyFileSync(join(process.env.KITTYPEN_SOURCE_DIR, 'tests/fixtures/images/rgb24.png'),
      join(folder, 'data/kitty.png'));
    const squares = await openGame(session, '');
    assert.equal((await screenshot(squares)).hasSquareOf(black, kittySize - 2), true);
    assert.deepEqual(squares.errors, []);
    await squares.page.close();
  } finally {
    await session.close();
    rmSync(folder, { recursive: true, force: true });
  }
});
