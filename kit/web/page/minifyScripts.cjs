// Makes the page's scripts small: each FILE is compressed and its local names shortened by Debian's
// terser, and written over itself. With --page, each FILE goes instead into the page PAGE, written
// to FOLDER, in place of the script element that loads it: the page then comes whole in one
// response, and the game's own downloads start as soon as it is read. The page's own comments go,
// and the scripts written in it are made small too. Names at the top of a script are kept: the
// page's scripts and the game's share them.
//   NODE_PATH=/usr/share/nodejs node minifyScripts.cjs [--page PAGE FOLDER] FILE...
'use strict';
const { existsSync, readFileSync, writeFileSync } = require('node:fs');
const { basename, join } = require('node:path');
const { minify } = require('terser');

// Rewritten only when it changes, so that the build's files keep their times.
function writeIfChanged(path, text) {
  if (!existsSync(path) || readFileSync(path, 'utf8') !== text) writeFileSync(path, text);
}

async function minified(source) {
  return (await minify(source, { compress: { passes: 2 }, mangle: true })).code;
}

// The page without its comments (HTML, and CSS in its style elements, with the spaces between
// rules), and with its inline scripts made small; before any script file goes in.
async function withoutComments(page) {
  const bare = page.replace(/<!--[\s\S]*?-->\n?/g, '').replace(/<style>([\s\S]*?)<\/style>/g,
    (element, css) => {
      const rules = css.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s*\n\s*/g, '\n');
      return `<style>${rules}</style>`;
    });
  let result = bare;
  for (const [element, code] of bare.matchAll(/<script>([\s\S]*?)<\/script>/g)) {
    const small = `<script>${await minified(code)}</script>`;
    result = result.replace(element, () => small);
  }
  return result;
}

// The page with each script element whose source is one of `scripts` (name to code) holding that
// code instead. Every script must be loaded by the page, and no code may hold what would end its
// element early or change how the browser reads it.
function inline(page, scripts) {
  const loaded = new Set();
  const result = page.replace(/<script\b[^>]*\bsrc="([^"]+)"[^>]*><\/script>/g, (element, name) => {
    if (!scripts.has(name)) throw new Error(`the page loads ${name}, which is not among the scripts`);
    const code = scripts.get(name);
    if (/<\/script|<!--|<script/i.test(code)) throw new Error(`${name} cannot go inside the page`);
    loaded.add(name);
    return `<script>${code}</script>`;
  });
  for (const name of scripts.keys()) {
    if (!loaded.has(name)) throw new Error(`the page does not load ${name}`);
  }
  return result;
}

async function main(args) {
  if (args[0] === '--page') {
    const [, page, folder, ...files] = args;
    const scripts = new Map();
    for (const file of files) scripts.set(basename(file), await minified(readFileSync(file, 'utf8')));
    const bare = await withoutComments(readFileSync(page, 'utf8'));
    writeIfChanged(join(folder, basename(page)), inline(bare, scripts));
    return;
  }
  for (const file of args) writeIfChanged(file, await minified(readFileSync(file, 'utf8')));
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`minifyScripts: ${error.message}`);
  process.exit(1);
});
