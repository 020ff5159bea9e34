// Lighthouse's audits of the web build beside the web scene floor (bench/webFloor/index.html, the
// least page that draws the game's frame), under the same runs: node bench/webLighthouse.mjs
// [FOLDER] [ROUNDS] (build-web/ and 3 by default). Lighthouse 12.2.3 (tests/web's lock file) on
// Debian's Chromium with SwiftShader WebGL, its mobile and its desktop settings (simulated
// throttling), pages and form factors in alternating rounds, each run in a browser of its own.
// Prints each run, then per form factor the medians of the four category scores, of Performance's
// metrics, and of the main thread's busy time, the game's beside the floor's.
import { createRequire } from 'node:module';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { serve } from '../tools/serve-web.mjs';

const testModules = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { default: lighthouse, desktopConfig } = await import(testModules.resolve('lighthouse'));
const { launch } = await import(testModules.resolve('chrome-launcher'));

const folder = resolve(process.argv[2] ?? 'build-web');
const rounds = Number(process.argv[3] ?? 3);

// Both pages served from one folder: game/ is FOLDER, floor/ the floor page with the game's data.
const served = mkdtempSync(join(tmpdir(), 'kittypen-web-lighthouse-'));
symlinkSync(folder, join(served, 'game'));
mkdirSync(join(served, 'floor'));
copyFileSync(new URL('webFloor/index.html', import.meta.url), join(served, 'floor/index.html'));
symlinkSync(join(folder, 'data'), join(served, 'floor/data'));
const server = await serve(served);
const address = `http://127.0.0.1:${server.address().port}/`;

const formFactors = { mobile: undefined, desktop: desktopConfig };
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const metrics = {
  'first-contentful-paint': 'FCP ms', 'largest-contentful-paint': 'LCP ms',
  'total-blocking-time': 'TBT ms', 'speed-index': 'SI ms', 'cumulative-layout-shift': 'CLS',
};

async function audit(page, config) {
  const chrome = await launch({
    chromePath: '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--no-sandbox', '--use-gl=swiftshader',
      '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  try {
    const { lhr } = await lighthouse(`${address}${page}/`,
      { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: categories }, config);
    if (lhr.runtimeError) throw new Error(`${page}: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
    const figures = {};
    for (const category of categories) {
      figures[category] = Math.round(lhr.categories[category].score * 100);
    }
    for (const [id, name] of Object.entries(metrics)) figures[name] = lhr.audits[id].numericValue;
    const mainThread = lhr.audits['mainthread-work-breakdown'];
    figures['main thread ms'] = mainThread.numericValue;
    for (const item of mainThread.details.items) figures[`main thread: ${item.group} ms`] = item.duration;
    const failed = Object.values(lhr.audits)
      .filter((each) => each.score !== null && each.score < 1 && each.scoreDisplayMode === 'binary')
      .map((each) => each.id);
    return { figures, failed };
  } finally {
    await chrome.kill();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const results = {};
try {
  for (let round = 1; round <= rounds; ++round) {
    for (const [formFactor, config] of Object.entries(formFactors)) {
      for (const page of ['game', 'floor']) {
        const { figures, failed } = await audit(page, config);
        (results[`${formFactor} ${page}`] ??= []).push(figures);
        console.log(`round ${round} ${formFactor} ${page}: ${JSON.stringify(figures)}` +
          (failed.length ? ` failed: ${failed.join(' ')}` : ''));
      }
    }
  }
} finally {
  server.close();
  rmSync(served, { recursive: true, force: true });
}

for (const formFactor of Object.keys(formFactors)) {
  console.log(`\n${formFactor}, medians of ${rounds} runs: figure | game | floor | game - floor`);
  const game = results[`${formFactor} game`];
  const floor = results[`${formFactor} floor`];
  for (const name of Object.keys(game[0])) {
    const ours = median(game.map((figures) => figures[name]));
    const theirs = median(floor.map((figures) => figures[name]));
    const round = (value) => Math.round(value * 1000) / 1000;
    console.log(`${name} | ${round(ours)} | ${round(theirs)} | ${round(ours - theirs)}`);
  }
}
