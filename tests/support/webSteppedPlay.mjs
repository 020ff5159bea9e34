// A web game played frame by frame, the same way every time: the random seed fixed (the page
// seeds from the wall clock), animation frames released one at a time, and input sent as the
// DOM events a player's mouse and keyboard make. Its frames can then be compared pixel for pixel.
import { pause, waitFor } from '../web/support.mjs';

// Runs in the page before its scripts.
function holdFrames() {
  Date.now = () => 1062;
  const waiting = [];
  window.requestAnimationFrame = (callback) => waiting.push(callback);
  window.releaseFrame = () => {
    for (const callback of waiting.splice(0)) callback(performance.now());
  };
}

// Frames drawn so far: the game writes one console message a frame.
const drawn = (game) => game.messages.length;

// Lets the game draw `count` more frames, each more than 16 ms after the last.
export async function stepFrames(game, count = 1) {
  const target = drawn(game) + count;
  while (drawn(game) < target) {
    await pause(20);
    await game.page.evaluate(() => window.releaseFrame());
    await pause(0);
  }
}

export async function openSteppedGame(browser, address) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
  const game = { page, messages: [], errors: [] };
  await page.addInitScript(holdFrames);
  page.on('console', (message) => {
    if (message.type() === 'log') game.messages.push(message.text());
    if (message.type() === 'error') game.errors.push(message.text());
  });
  page.on('pageerror', (error) => game.errors.push(String(error)));
  await page.goto(address);
  await waitFor(async () => {
    await page.evaluate(() => window.releaseFrame?.());
    return drawn(game) >= 1;
  }, 'the first frame');
  return game;
}

function mouse(page, type, x, y, buttons) {
  return page.evaluate(
    ([eventType, clientX, clientY, held]) => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      canvas.dispatchEvent(new MouseEvent(eventType, {
        bubbles: true, cancelable: true, button: 0, buttons: held,
        // From the whole pixel where the browser shows the canvas, as a player's pointer.
        clientX: Math.round(box.left) + clientX, clientY: Math.round(box.top) + clientY,
      }));
    },
    [type, x, y, buttons]);
}

function key(page, type, keyName, code, keyCode) {
  return page.evaluate(
    ([eventType, name, codeName, number]) => {
      window.dispatchEvent(new KeyboardEvent(eventType, {
        bubbles: true, cancelable: true, key: name, code: codeName, keyCode: number,
        which: number, charCode: eventType === 'keypress' ? number : 0,
      }));
    },
    [type, keyName, code, keyCode]);
}

// The scenes every build must draw alike, by name: each a few steps of play from the one before.
export const scenes = [
  ['start', async (game) => stepFrames(game, 3)],
  ['fleeing', async (game) => {
    await mouse(game.page, 'mousemove', 600, 420, 0);
    await stepFrames(game, 40);
  }],
  ['scattered', async (game) => {
    await key(game.page, 'keydown', ' ', 'Space', 32);
    await key(game.page, 'keypress', ' ', 'Space', 32);
    await key(game.page, 'keyup', ' ', 'Space', 32);
    await stepFrames(game, 2);
  }],
  ['dragged', async (game) => {
    await mouse(game.page, 'mousedown', 300, 300, 1);
    for (let step = 1; step <= 5; ++step) {
      await mouse(game.page, 'mousemove', 300 + step * 37, 300 + step * 11, 1);
      await stepFrames(game, 1);
    }
    await mouse(game.page, 'mouseup', 485, 355, 0);
    await stepFrames(game, 5);
  }],
];
