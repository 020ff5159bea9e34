// Makes the page's scripts small: each FILE is compressed and its local names shortened by Debian's
// terser, and written to FOLDER (over itself when no folder is given). Names at the top of a
// script are kept: the page's scripts and the game's share them.
//   NODE_PATH=/usr/share/nodejs node minifyScripts.cjs [--into FOLDER] FILE...
'use strict';
const { existsSync, readFileSync, writeFileSync } = require('node:fs');
const { basename, join } = require('node:path');
const { minify } = require('terser');

async function main(args) {
  const folder = args[0] === '--into' ? args[1] : null;
  const files = folder ? args.slice(2) : args;
  for (const file of files) {
    const result = await minify(readFileSync(file, 'utf8'), { compress: { passes: 2 }, mangle: true });
    const output = folder ? join(folder, basename(file)) : file;
    // Rewritten only when it changes, so that the build's files keep their times.
    if (!existsSync(output) || readFileSync(output, 'utf8') !== result.code) {
      writeFileSync(output, result.code);
    }
  }
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`minifyScripts: ${error.message}`);
  process.exit(1);
});
