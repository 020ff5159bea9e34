// How long a long mew holds up the web build's first frame: node bench/webLongSound.mjs [FOLDER]
// [ROUNDS] (build-web/ and 5 by default). Serves FOLDER's page twice, once with the shipped
// data/mew.mp3 and once with a ten-minute mew made of its frames over and over, and opens each in a
// browser of its own over alternating rounds in headless Chromium. Prints the medians of the time
// from navigation to the first frame, the long page's over the shipped one's, and when the
// browser had decoded each mew (the game cannot play it before).
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { startBrowser, waitFor } from '../tests/web/support.mjs';

const folder = resolve(process.argv[2] ?? 'build-web');
const rounds = Number(process.argv[3] ?? 5);
const longSeconds = 600;

// MPEG 1 layer III frames of the shipped mew (what it is), past its Info frame.
function audioFrames(bytes) {
  const kilobits = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320];
  const rates = [44100, 48000, 32000];
  const frames = [];
  for (let at = 0; at + 4 <= bytes.length;) {
    if (bytes[at] !== 0xff || (bytes[at + 1] & 0xfe) !== 0xfa) throw new Error(`no frame at ${at}`);
    const rate = rates[(bytes[at + 2] >> 2) & 3];
    const length = Math.floor((144000 * kilobits[bytes[at + 2] >> 4]) / rate) +
      ((bytes[at + 2] >> 1) & 1);
    const frame = bytes.subarray(at, at + length);
    const text = Buffer.from(frame.subarray(4, 48)).toString('latin1');
    if (!/Info|Xing/.test(text)) frames.push({ frame, rate });
    at += length;
  }
  return frames;
}

const shipped = readFileSync(join(folder, 'data/mew.mp3'));
const frames = audioFrames(shipped);
const copies = Math.ceil((longSeconds * frames[0].rate) / 1152 / frames.length);
const long = Buffer.concat(Array(copies).fill(frames.map((each) => each.frame)).flat());

// Both pages served from one folder, each with FOLDER's files and a data folder of its own.
const served = mkdtempSync(join(tmpdir(), 'kittypen-web-long-sound-'));
for (const [name, mew] of [['shipped', shipped], ['long', long]]) {
  cpSync(folder, join(served, name), { recursive: true });
  writeFileSync(join(served, name, 'data/mew.mp3'), mew);
}

// The time of the first console message (the first frame's count lines) and of the end of each
// decoding of audio, wrapped before the page's scripts run.
function clockPage() {
  window.messageTimes = [];
  const log = console.log;
  console.log = (...args) => {
    window.messageTimes.push(performance.now());
    log.apply(console, args);
  };
  window.decodedTimes = [];
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (...args) {
    return decode.apply(this, args).then((audio) => {
      window.decodedTimes.push(performance.now());
      return audio;
    });
  };
}

async function measure(name) {
  const session = await startBrowser(served);
  try {
    const page = await session.browser.newPage({ viewport: { width: 1280, height: 1000 } });
    await page.addInitScript(clockPage);
    await page.goto(`${session.address}${name}/`);
    await waitFor(() => page.evaluate(() => window.messageTimes.length >= 1 &&
      window.decodedTimes.length >= 1), 'the first frame and the mew', 120000);
    return await page.evaluate(() => ({
      firstFrame: window.messageTimes[0], decoded: window.decodedTimes[0],
    }));
  } finally {
    await session.close();
  }
}

const results = { shipped: [], long: [] };
try {
  for (let round = 0; round < rounds; ++round) {
    for (const name of round % 2 ? ['long', 'shipped'] : ['shipped', 'long']) {
      results[name].push(await measure(name));
    }
    console.log(`round ${round + 1} of ${rounds} done`);
  }
} finally {
  rmSync(served, { recursive: true, force: true });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const of = (name, key) => median(results[name].map((each) => each[key]));
console.log(`\nmedians of ${rounds} alternating rounds; the long mew: ${long.length} bytes, ` +
  `${((copies * frames.length * 1152) / frames[0].rate / 60).toFixed(1)} min\n`);
console.log('| figure | shipped mew | ten-minute mew | ten-minute / shipped |\n|---|---|---|---|');
for (const [label, key] of [['navigation to first frame, ms', 'firstFrame'],
  ['navigation to the mew decoded, ms', 'decoded']]) {
  const [a, b] = [of('shipped', key), of('long', key)];
  console.log(`| ${label} | ${a.toFixed(0)} | ${b.toFixed(0)} | ${(b / a).toFixed(2)} |`);
}
