// The page fetches its pictures from the data/ folder beside it at every load, as the desktop
// game reads its data folder: a picture replaced on the server shows at the next load, with no
// rebuild, whatever caching headers the server sends, once the service worker serves the page too.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { copyFileSync, cpSync, mkdtempSync, rmSync, utimesSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { black, kittySize, openGame, screenshot, startBrowser, waitFor } from './support.mjs';

// A copy of the game's page to serve and change.
function copyOfGame() {
  const folder = mkdtempSync(join(tmpdir(), 'kittypen-served-'));
  cpSync(join(process.env.KITTYPEN_WEB_PAGES, 'game'), folder, { recursive: true });
  return folder;
}

// An opaque picture: tinted black, each kitty is a black square.
const replaceKitty = (folder) => copyFileSync(
  join(process.env.KITTYPEN_SOURCE_DIR, 'tests/fixtures/images/rgb24.png'), join(folder, 'data/kitty.png'));
const showsSquares = async (game) => (await screenshot(game)).hasSquareOf(black, kittySize - 2);

// Python's http.server on `folder`: it sends Last-Modified and no Cache-Control, so a browser may
// keep what it fetched for as long as it guesses fit. Resolves to its address and a stop.
function pythonServer(folder) {
  const server = spawn('/usr/bin/python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
    '--directory', folder], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let said = '';
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said)?.[1];
      if (port) resolve({ address: `http://127.0.0.1:${port}/`, stop: () => server.kill() });
    });
  });
}

test('a kitty picture replaced on the server shows at the next load', async () => {
  const folder = copyOfGame();
  const session = await startBrowser(folder);
  try {
    const silhouettes = await openGame(session, '');
    assert.equal(await showsSquares(silhouettes), false);
    await silhouettes.page.close();

    replaceKitty(folder);
    const squares = await openGame(session, '');
    assert.equal(await showsSquares(squares), true);
    assert.deepEqual(squares.errors, []);
    await squares.page.close();
  } finally {
    await session.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('behind a server that sends no caching headers, the page and its service worker still ' +
  'see a replaced picture at the next load', async () => {
  const folder = copyOfGame();
  // A picture the browser would guess fresh for months: its last change long ago.
  const longAgo = new Date('2020-01-01T00:00:00Z');
  utimesSync(join(folder, 'data/kitty.png'), longAgo, longAgo);
  const server = await pythonServer(folder);
  const session = await startBrowser(folder);
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 1000 } });
  try {
    // The first load fetches the pictures itself; the next ones through the service worker.
    const game = await openGame({ ...session, address: server.address, browser: context }, '');
    await waitFor(() => game.page.evaluate(() => navigator.serviceWorker.controller !== null),
      'the service worker in charge');
    for (let load = 0; load < 2; ++load) {
      const frames = game.messages.length;
      await game.page.reload();
      await waitFor(() => game.messages.length >= frames + 2, 'frames after a reload');
      assert.equal(await showsSquares(game), false);
    }

    replaceKitty(folder);
    const frames = game.messages.length;
    await game.page.reload();
    await waitFor(() => game.messages.length >= frames + 2, 'frames after the picture changed');
    assert.equal(await showsSquares(game), true);
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
    await session.close();
    server.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});
