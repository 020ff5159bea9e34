// Records the stepped scenes' frames of a web build as PNGs, the references frames.test.mjs
// compares every later build with: node tests/web/record-frames.mjs BUILD OUT_FOLDER
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { openSteppedGame, scenes } from '../support/webSteppedPlay.mjs';
import { canvasPng, startBrowser } from './support.mjs';

const [folder, out] = process.argv.slice(2);
const session = await startBrowser(folder);
try {
  const game = await openSteppedGame(session.browser, session.address);
  for (const [name, play] of scenes) {
    await play(game);
    writeFileSync(join(out, `${name}.png`), await canvasPng(game.page));
    writeFileSync(join(out, `${name}.txt`), `${game.messages.at(-1)}\n`);
  }
  if (game.errors.length) console.error(game.errors.join('\n'));
} finally {
  await session.close();
}
