// What the browser tests share: Debian's Chromium driven by playwright-core, the pages served on
// 127.0.0.1, the game's console read back as frames, and screenshots read as pixels.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { chromium } from 'playwright-core';

import { serve } from '../../tools/serve-web.mjs';

export const width = 1024;
export const height = 764;
export const backgroundGrey = [200, 200, 200];
export const penBrown = [150, 80, 50];
export const countBoxColour = [40, 40, 0];
export const white = [255, 255, 255];
export const black = [0, 0, 0];
export const penSize = [300, 250];
export const kittySize = 100;
// "You have N left to herd!" from (30, 30): 24 cells of 8 columns on rows 19 to 32, N the tenth.
export const countText = { left: 30, top: 19, right: 222, bottom: 33 };
export const countDigit = { left: 102, top: 19, right: 110, bottom: 33 };
export const soundError = 'OF_ERROR: ofSoundPlayer: Could not load sound file data/mew.mp3';

const pagesFolder = process.env.KITTYPEN_WEB_PAGES;
// How long a wait may take before the test counts what it waits for as never coming.
const patience = 120000;
const sourceFolder = process.env.KITTYPEN_SOURCE_DIR;

// Chromium as the machine has it: no GPU (WebGL in SwiftShader), no network of its own, a new
// profile each time, with `flags` of its own; `folder` served on 127.0.0.1.
export async function startBrowser(folder = pagesFolder, flags = []) {
  const server = await serve(folder);
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', ...flags,
    ],
  });
  // Every page the tests open waits for its loads and for what they look for as long as a busy
  // machine needs, not Playwright's 30 s (a page opens through a context of its own).
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (...options) => {
    const context = await newContext(...options);
    context.setDefaultTimeout(patience);
    return context;
  };
  return {
    browser,
    address: `http://127.0.0.1:${server.address().port}/`,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// Counts the Web Audio sources started, and whether their context was running then, before any
// of the page's own scripts run.
function watchAudio() {
  window.audioStarts = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.audioStarts.push(this.context.state);
    return start.apply(this, args);
  };
}

// The browser's display refreshes and clock, held by the test: the game runs a frame only when
// stepFrames says, and sees time pass only as much as it says, however slow the machine is.
function holdFrames() {
  let now = performance.now();
  let waiting = [];
  performance.now = () => now;
  window.requestAnimationFrame = (callback) => waiting.push(callback);
  // Lines written to the console so far, counted as the page writes them.
  window.loggedLines = 0;
  const log = console.log;
  console.log = (...args) => {
    window.loggedLines += args.join(' ').split('\n').length;
    log.apply(console, args);
  };
  window.frameRequested = () => waiting.length > 0;
  window.stepFrames = (refreshes, milliseconds) => {
    for (let refresh = 0; refresh < refreshes; ++refresh) {
      now += milliseconds;
      const due = waiting;
      waiting = [];
      for (const callback of due) callback(now);
    }
  };
}

const linesIn = (messages) => messages.reduce((lines, message) => lines + message.split('\n').length, 0);

// Runs `refreshes` display refreshes `milliseconds` apart in a game opened with held frames, and
// waits until what the game wrote meanwhile has reached the test.
export async function stepFrames(game, refreshes, milliseconds = 16) {
  await game.page.evaluate(([count, step]) => window.stepFrames(count, step), [refreshes, milliseconds]);
  const written = await game.page.evaluate(() => window.loggedLines);
  await waitFor(() => linesIn(game.messages) >= written, 'the frames written');
}

// A page of one game (the page in the served folder's `name` folder, or at its top for ''): its
// console messages (the game's standard output, one per frame), its errors and the Web Audio
// sources it starts. In a window where the game has room at its own size, unless `options` (for
// the browser's new page) say otherwise; with `heldFrames` the game waits for stepFrames once
// its frame loop has started; `initScripts` run before the page's own.
export async function openGame(session, name = 'game',
  { heldFrames = false, initScripts = [], ...options } = {}) {
  const page = await session.browser.newPage({ viewport: { width: 1280, height: 1000 }, ...options });
  const game = { page, messages: [], errors: [] };
  await page.addInitScript(watchAudio);
  if (heldFrames) await page.addInitScript(holdFrames);
  for (const script of initScripts) await page.addInitScript(script);
  page.on('console', (message) => {
    if (message.type() === 'log') game.messages.push(message.text());
    if (message.type() === 'error') game.errors.push(message.text());
  });
  page.on('pageerror', (error) => game.errors.push(String(error)));
  await page.goto(name ? `${session.address}${name}/` : session.address);
  if (heldFrames) {
    await waitFor(() => page.evaluate(() => window.frameRequested()), 'the frame loop');
  } else {
    await waitFor(() => game.messages.length >= 2, 'the first frame');
    // Its lines come as it is drawn; a busy browser may show it on screen a frame later.
    await page.evaluate(() => new Promise((shown) => {
      requestAnimationFrame(() => requestAnimationFrame(shown));
    }));
  }
  return game;
}

// Where a point of the game's world (1024x764) is on the page, as the canvas is shown now.
export async function pagePoint(game, x, y) {
  const box = await game.page.locator('canvas').boundingBox();
  return [box.x + (x * box.width) / width, box.y + (y * box.height) / height];
}

// Drags from inside the pen's top-left corner across it, a step per frame or so: each step of a
// drag sets a kitty down under the pointer, inside the pen.
export async function dragIntoPen(game, pen) {
  const { mouse } = game.page;
  await mouse.move(...(await pagePoint(game, pen.left + 20, pen.top + 20)));
  await mouse.down();
  for (let step = 1; step <= 6; ++step) {
    await mouse.move(...(await pagePoint(game, pen.left + 20 + step * 20, pen.top + 20 + step * 10)));
    await pause(40);
  }
  await mouse.up();
}

// A click on the game's bottom-left corner, away from the kitties' start: it lets sound play.
export async function clickCorner(game) {
  await game.page.mouse.click(...(await pagePoint(game, 1, height - 2)));
}

// Waits as long as a busy machine needs: the time limit only ends a test that would never pass.
export async function waitFor(condition, what, timeout = patience) {
  for (const end = Date.now() + timeout; !(await condition());) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 20));
  }
}

export const pause = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// The count lines of one console message: eight lines "N " each, else null.
export function countsOf(message) {
  const lines = message.split('\n');
  if (lines.length !== 8 || !lines.every((line) => /^\d+ $/.test(line))) return null;
  return lines.map((line) => Number.parseInt(line, 10));
}

// Each count one more than the one before or the same, from 0 or 1.
export function isRunningCount(counts) {
  return counts.every((count, i) => {
    const step = count - (i === 0 ? 0 : counts[i - 1]);
    return step === 0 || step === 1;
  });
}

// The herded count at the end of the latest frame.
export const herded = (game) => Number.parseInt(game.messages.at(-1).split('\n').at(-1), 10);

// RGBA pixels of a PNG, decoded by the browser itself.
export async function decode(page, png) {
  const [pngWidth, base64] = await page.evaluate(async (data) => {
    const blob = await (await fetch(`data:image/png;base64,${data}`)).blob();
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    const bytes = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    }
    return [bitmap.width, btoa(text)];
  }, png.toString('base64'));
  return new Picture(pngWidth, Buffer.from(base64, 'base64'));
}

export class Picture {
  constructor(pictureWidth, rgba) {
    this.width = pictureWidth;
    this.height = rgba.length / 4 / pictureWidth;
    this.rgba = rgba;
  }

  at(x, y) {
    const i = (y * this.width + x) * 4;
    return [this.rgba[i], this.rgba[i + 1], this.rgba[i + 2]];
  }

  is(x, y, colour) {
    const pixel = this.at(x, y);
    return pixel.every((value, i) => Math.abs(value - colour[i]) <= 1);
  }

  count(colour, box = { left: 0, top: 0, right: this.width, bottom: this.height }) {
    let found = 0;
    for (let y = box.top; y < box.bottom; ++y) {
      for (let x = box.left; x < box.right; ++x) if (this.is(x, y, colour)) ++found;
    }
    return found;
  }

  // The smallest box holding every pixel of the colour, or null.
  boundsOf(colour) {
    let box = null;
    for (let y = 0; y < this.height; ++y) {
      for (let x = 0; x < this.width; ++x) {
        if (!this.is(x, y, colour)) continue;
        box ??= { left: x, top: y, right: x + 1, bottom: y + 1 };
        box.left = Math.min(box.left, x);
        box.right = Math.max(box.right, x + 1);
        box.bottom = y + 1;
      }
    }
    return box;
  }

  // Where the colour is, inside the box, as a string of 0s and 1s row by row.
  mask(colour, box) {
    let bits = '';
    for (let y = box.top; y < box.bottom; ++y) {
      for (let x = box.left; x < box.right; ++x) bits += this.is(x, y, colour) ? '1' : '0';
    }
    return bits;
  }

  // True when some side x side square is all of the colour.
  hasSquareOf(colour, side) {
    const runs = new Array(this.width).fill(0);  // pixels of the colour ending at each column
    for (let y = 0; y < this.height; ++y) {
      let across = 0;
      for (let x = 0; x < this.width; ++x) {
        runs[x] = this.is(x, y, colour) ? runs[x] + 1 : 0;
        across = runs[x] >= side ? across + 1 : 0;
        if (across >= side) return true;
      }
    }
    return false;
  }
}

// The canvas as the page shows it, as a PNG. The page may lay it out at a fraction of a pixel
// (centred beside text), which the browser shows from the nearest whole pixel: so is it taken.
export async function canvasPng(page) {
  const box = await page.locator('canvas').boundingBox();
  return page.screenshot({
    clip: { x: Math.round(box.x), y: Math.round(box.y), width: box.width, height: box.height },
  });
}

// The game's canvas as the page shows it.
export async function screenshot(game) {
  return decode(game.page, await canvasPng(game.page));
}

// Black pixels of the second picture that were black in the first, as a share of the first's.
export function blackKept(first, second) {
  let kept = 0;
  let all = 0;
  for (let y = 0; y < first.height; ++y) {
    for (let x = 0; x < first.width; ++x) {
      if (!first.is(x, y, black)) continue;
      ++all;
      if (second.is(x, y, black)) ++kept;
    }
  }
  return kept / all;
}

// The desktop game's first frames under a private Xvfb, for comparison.
export async function desktopScreenshot(page) {
  const folder = mkdtempSync(join(tmpdir(), 'kittypen-desktop-'));
  try {
    const file = join(folder, 'frame.png');
    const run = spawnSync(
      join(sourceFolder, 'tests/support/with-xvfb.sh'),
      [join(sourceFolder, 'tests/web/desktop-frame.sh'), process.env.KITTYPEN_BINARY,
        join(sourceFolder, 'data'), file],
      { encoding: 'utf8', timeout: 60000 });
    if (run.status !== 0) throw new Error(`the desktop game gave no screenshot: ${run.stderr}`);
    return decode(page, readFileSync(file));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
