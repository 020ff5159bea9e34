// Measures the web build in headless Chromium: node bench/webPage.mjs [FOLDER] (build-web/ by
// default). Prints the size of each file and their sum, the time from navigation to the first
// frame (median of five loads), frames per second while the pointer sweeps over the game, beside
// the browser's own animation frames in the same seconds, and the same on a display refreshing
// every 4 ms (250 Hz), where the game keeps to one update per 16 ms.
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

import { openGame, pause, startBrowser } from '../tests/web/support.mjs';

const folder = process.argv[2] ?? 'build-web';
const loads = 5;
const playSeconds = 5;

// The time of each console message (one a frame) and of each animation frame, from outside the
// game: wrapped before the page's scripts run.
function clockFrames() {
  window.messageTimes = [];
  window.animationFrames = 0;
  const log = console.log;
  console.log = (...args) => {
    window.messageTimes.push(performance.now());
    log.apply(console, args);
  };
  const count = () => {
    ++window.animationFrames;
    requestAnimationFrame(count);
  };
  requestAnimationFrame(count);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

let total = 0;
for (const name of readdirSync(folder).sort()) {
  const bytes = statSync(join(folder, name)).size;
  total += bytes;
  console.log(`${name}: ${bytes} bytes`);
}
console.log(`all files: ${total} bytes (${(total / 1024).toFixed(1)} KiB)`);

// A page in a context of its own (a new cache, as for a first visit), with the clocks above.
async function openClockedGame(session) {
  const context = await session.browser.newContext();
  await context.addInitScript(clockFrames);
  const game = await openGame({ ...session, browser: context }, '');
  return { ...game, context };
}

// The same on a display that refreshes every 4 ms: animation frames on a 4 ms timer, counted.
async function openFastDisplayGame(session) {
  const context = await session.browser.newContext();
  await context.addInitScript(clockFrames);
  await context.addInitScript(() => {
    window.refreshes = 0;
    window.requestAnimationFrame = (callback) => setTimeout(() => {
      ++window.refreshes;
      callback(performance.now());
    }, 4);
  });
  const game = await openGame({ ...session, browser: context }, '');
  return { ...game, context };
}

async function play(page) {
  const end = Date.now() + playSeconds * 1000;
  for (let step = 0; Date.now() < end; ++step) {
    const angle = step / 20;
    await page.mouse.move(512 + 300 * Math.cos(angle), 382 + 250 * Math.sin(angle));
    await pause(10);
  }
}

const session = await startBrowser(folder);
try {
  const firstFrames = [];
  for (let load = 0; load < loads; ++load) {
    const game = await openClockedGame(session);
    // The first message comes from the set-up's update; the second from the first drawn frame.
    firstFrames.push(await game.page.evaluate(() => window.messageTimes[1]));
    await game.context.close();
  }
  console.log(`navigation to first frame: ${median(firstFrames).toFixed(0)} ms ` +
    `(median of ${loads}: ${firstFrames.map((t) => t.toFixed(0)).join(', ')})`);

  const game = await openClockedGame(session);
  const counts = () => game.page.evaluate(() => [window.messageTimes.length, window.animationFrames]);
  const before = await counts();
  await play(game.page);
  const after = await counts();
  const gameRate = (after[0] - before[0]) / playSeconds;
  const browserRate = (after[1] - before[1]) / playSeconds;
  console.log(`frames per second while playing: ${gameRate.toFixed(1)}; the browser's ` +
    `animation frames: ${browserRate.toFixed(1)} (${(gameRate / browserRate).toFixed(2)}×)`);
  await game.context.close();

  const fast = await openFastDisplayGame(session);
  const fastCounts = () => fast.page.evaluate(() => [window.messageTimes.length, window.refreshes]);
  const fastBefore = await fastCounts();
  await pause(playSeconds * 1000);
  const fastAfter = await fastCounts();
  const fastRate = (fastAfter[0] - fastBefore[0]) / playSeconds;
  const refreshRate = (fastAfter[1] - fastBefore[1]) / playSeconds;
  console.log(`frames per second on a 250 Hz display: ${fastRate.toFixed(1)} ` +
    `(${(fastRate / (1000 / 16)).toFixed(2)}× one per 16 ms); its refreshes: ${refreshRate.toFixed(1)}`);
  await fast.context.close();
} finally {
  await session.close();
}
