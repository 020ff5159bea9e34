// Measures the web build beside the web scene floor (bench/webFloor/index.html, the least page
// that draws the game's frame) in headless Chromium: node bench/webPage.mjs [FOLDER] [ROUNDS]
// (build-web/ and 9 by default). Prints the size of each file of FOLDER and their sum, then the
// figures of both pages over alternating rounds, each round in a browser of its own: the CPU time
// of every browser process (from /proc) over 10 s of play with the pointer circling over the
// canvas, the renderer processes' share of it, the time from navigation to the first frame,
// frames per second beside the browser's animation frames, WebGL calls and draw calls per frame,
// the bytes the page loaded and the browser's peak resident memory; medians, and the game's over
// the floor's. Last, the game alone on a display that refreshes every 4 ms (250 Hz), where it
// keeps to one update per 16 ms.
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, symlinkSync, mkdirSync,
  copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { pause, startBrowser, waitFor } from '../tests/web/support.mjs';

const folder = resolve(process.argv[2] ?? 'build-web');
const rounds = Number(process.argv[3] ?? 9);
const playSeconds = 10;
const ticksPerSecond = 100;  // the kernel's USER_HZ for /proc's times

let total = 0;
for (const name of readdirSync(folder).sort()) {
  const path = join(folder, name);
  const bytes = statSync(path).isDirectory()
    ? readdirSync(path).reduce((sum, file) => sum + statSync(join(path, file)).size, 0)
    : statSync(path).size;
  total += bytes;
  console.log(`${name}: ${bytes} bytes`);
}
console.log(`all files: ${total} bytes (${(total / 1024).toFixed(1)} KiB)`);

// Both pages served from one folder: game/ is FOLDER, floor/ the floor page with the game's data.
const served = mkdtempSync(join(tmpdir(), 'kittypen-web-bench-'));
symlinkSync(folder, join(served, 'game'));
mkdirSync(join(served, 'floor'));
copyFileSync(new URL('webFloor/index.html', import.meta.url), join(served, 'floor/index.html'));
symlinkSync(join(folder, 'data'), join(served, 'floor/data'));

// The processes under this one (the browser and its helpers), with their CPU ticks so far and
// peak resident memory.
function browserProcesses() {
  const processes = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const status = readFileSync(`/proc/${name}/status`, 'utf8');
      processes.push({
        pid: Number(name), parent: Number(fields[1]),
        ticks: Number(fields[11]) + Number(fields[12]),
        peakKilobytes: Number(/VmHWM:\s+(\d+)/.exec(status)?.[1] ?? 0),
        type: /--type=([a-z-]+)/.exec(readFileSync(`/proc/${name}/cmdline`, 'utf8'))?.[1] ??
          'browser',
      });
    } catch {
      // gone meanwhile
    }
  }
  const mine = new Set([process.pid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const each of processes) {
      if (!mine.has(each.pid) && mine.has(each.parent)) {
        mine.add(each.pid);
        grown = true;
      }
    }
  }
  return processes.filter((each) => each.pid !== process.pid && mine.has(each.pid));
}

function cpuTicks(processes) {
  const of = (type) => processes.filter((each) => !type || each.type === type)
    .reduce((sum, each) => sum + each.ticks, 0);
  return { all: of(), renderer: of('renderer'), gpu: of('gpu-process'), browser: of('browser') };
}

// The time of each console message (one a frame) and the browser's animation frames, counted from
// outside the page: wrapped before its scripts run.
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
  // Every WebGL call, and the draw calls among them.
  window.glCalls = { all: 0, draws: 0 };
  for (const name of Object.getOwnPropertyNames(WebGLRenderingContext.prototype)) {
    const call = Object.getOwnPropertyDescriptor(WebGLRenderingContext.prototype, name).value;
    if (typeof call !== 'function') continue;
    WebGLRenderingContext.prototype[name] = function (...args) {
      ++window.glCalls.all;
      if (name === 'drawArrays' || name === 'drawElements') ++window.glCalls.draws;
      return call.apply(this, args);
    };
  }
}

async function measure(name) {
  const session = await startBrowser(served);
  try {
    // Room for the game at its own size beside the page's controls.
    const page = await session.browser.newPage({ viewport: { width: 1280, height: 1000 } });
    await page.addInitScript(clockFrames);
    await page.goto(`${session.address}${name}/`);
    await waitFor(() => page.evaluate(() => window.messageTimes.length >= 2), 'two frames', 60000);
    const firstFrame = await page.evaluate(() => window.messageTimes[0]);
    const bytes = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
      ...performance.getEntriesByType('resource')].reduce((sum, each) => sum + each.encodedBodySize, 0));
    await pause(500);
    const counts = () => page.evaluate(() => [window.messageTimes.length, window.animationFrames,
      window.glCalls.all, window.glCalls.draws]);
    const before = { cpu: cpuTicks(browserProcesses()), counts: await counts(), at: Date.now() };
    for (let step = 0; Date.now() < before.at + playSeconds * 1000; ++step) {
      const angle = step / 20;
      await page.mouse.move(512 + 300 * Math.cos(angle), 382 + 250 * Math.sin(angle));
      await pause(10);
    }
    const processes = browserProcesses();
    const after = { cpu: cpuTicks(processes), counts: await counts(), at: Date.now() };
    const seconds = (after.at - before.at) / 1000;
    return {
      cpu: (after.cpu.all - before.cpu.all) / ticksPerSecond / seconds,
      renderer: (after.cpu.renderer - before.cpu.renderer) / ticksPerSecond / seconds,
      gpu: (after.cpu.gpu - before.cpu.gpu) / ticksPerSecond / seconds,
      browser: (after.cpu.browser - before.cpu.browser) / ticksPerSecond / seconds,
      firstFrame,
      fps: (after.counts[0] - before.counts[0]) / seconds,
      animationFrames: (after.counts[1] - before.counts[1]) / seconds,
      glCalls: (after.counts[2] - before.counts[2]) / (after.counts[0] - before.counts[0]),
      drawCalls: (after.counts[3] - before.counts[3]) / (after.counts[0] - before.counts[0]),
      bytes,
      peakMegabytes: processes.reduce((sum, each) => sum + each.peakKilobytes, 0) / 1024,
    };
  } finally {
    await session.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The game on a display that refreshes every 4 ms: animation frames on a 4 ms timer, counted.
async function measureFastDisplay() {
  const session = await startBrowser(served);
  try {
    const page = await session.browser.newPage({ viewport: { width: 1280, height: 1000 } });
    await page.addInitScript(clockFrames);
    await page.addInitScript(() => {
      window.refreshes = 0;
      window.requestAnimationFrame = (callback) => setTimeout(() => {
        ++window.refreshes;
        callback(performance.now());
      }, 4);
    });
    await page.goto(`${session.address}game/`);
    await waitFor(() => page.evaluate(() => window.messageTimes.length >= 2), 'two frames', 60000);
    const counts = () => page.evaluate(() => [window.messageTimes.length, window.refreshes]);
    const before = await counts();
    await pause(playSeconds * 1000);
    const after = await counts();
    return { fps: (after[0] - before[0]) / playSeconds, refreshes: (after[1] - before[1]) / playSeconds };
  } finally {
    await session.close();
  }
}

const results = { game: [], floor: [] };
let fastDisplay;
try {
  for (let round = 0; round < rounds; ++round) {
    for (const name of round % 2 ? ['floor', 'game'] : ['game', 'floor']) {
      results[name].push(await measure(name));
    }
    console.log(`round ${round + 1} of ${rounds} done`);
  }
  fastDisplay = await measureFastDisplay();
} finally {
  rmSync(served, { recursive: true, force: true });
}

const figures = [
  ['CPU of all browser processes, s per s of play', 'cpu', 3],
  ["CPU of the page's renderer process", 'renderer', 3],
  ['CPU of the GPU process (SwiftShader)', 'gpu', 3],
  ["CPU of the browser's main process", 'browser', 3],
  ['navigation to first frame, ms', 'firstFrame', 0],
  ['frames per second', 'fps', 1],
  ["the browser's animation frames per second", 'animationFrames', 1],
  ['WebGL calls per frame', 'glCalls', 1],
  ['draw calls per frame', 'drawCalls', 1],
  ['bytes the page loads', 'bytes', 0],
  ["the browser's peak resident memory, MB (sum over processes)", 'peakMegabytes', 1],
];
console.log(`\nmedians of ${rounds} alternating rounds\n`);
console.log('| figure | game | floor page | game / floor |\n|---|---|---|---|');
for (const [label, key, digits] of figures) {
  const game = median(results.game.map((each) => each[key]));
  const floor = median(results.floor.map((each) => each[key]));
  console.log(`| ${label} | ${game.toFixed(digits)} | ${floor.toFixed(digits)} | ` +
    `${(game / floor).toFixed(2)} |`);
}
console.log(`\nframes per second on a 250 Hz display: ${fastDisplay.fps.toFixed(1)} ` +
  `(${(fastDisplay.fps / (1000 / 16)).toFixed(2)}× one per 16 ms); its refreshes: ` +
  `${fastDisplay.refreshes.toFixed(1)}`);
