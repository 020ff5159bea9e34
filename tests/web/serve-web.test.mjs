// The web build's static server (tools/serve-web.mjs) against requests that are not what a browser
// sends and visitors who leave halfway: it answers, keeps serving and releases what each took.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../../tools/serve-web.mjs';
import { waitFor } from './support.mjs';

const bigSize = 16 * 1024 * 1024;
let folder;
let server;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'kittypen-serve-'));
  writeFileSync(join(folder, 'index.html'), '<!doctype html>\n');
  writeFileSync(join(folder, 'big.data'), Buffer.alloc(bigSize));
  server = await serve(folder);
});
after(() => {
  server?.close();
  rmSync(folder, { recursive: true, force: true });
});

// The status and body of one request, sent as written (no URL clean-up on the way).
function fetchRaw(path, method = 'GET') {
  return new Promise((done, fail) => {
    const sent = request({ port: server.address().port, host: '127.0.0.1', path, method }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, body: Buffer.concat(chunks) }));
    });
    sent.on('error', fail);
    sent.end();
  });
}

const openDescriptors = () => readdirSync('/proc/self/fd').length;

describe('the web server', () => {
  test('answers each request with its status and goes on serving', async () => {
    const cases = [
      { path: '/', status: 200 },
      { path: '/index.html', status: 200 },
      { path: '/%', status: 400 },
      { path: '/%zz', status: 400 },
      { path: '/%E0%A4%A', status: 400 },
      { path: '/missing.js', status: 404 },
      { path: '/../../../etc/passwd', status: 404 },
      { path: '/..%2f..%2f..%2fetc%2fpasswd', status: 404 },
      { path: '/', method: 'POST', status: 405 },
    ];
    for (const { path, method, status } of cases) {
      assert.equal((await fetchRaw(path, method)).status, status, `${method ?? 'GET'} ${path}`);
      assert.equal((await fetchRaw('/')).status, 200, `serving after ${path}`);
    }
  });

  test('sends a whole file', async () => {
    const { status, body } = await fetchRaw('/big.data');
    assert.equal(status, 200);
    assert.equal(body.length, bigSize);
  });

  test('releases the file of each visitor who leaves mid-download', async () => {
    const before = openDescriptors();
    for (let visitor = 0; visitor < 20; ++visitor) {
      await new Promise((done, fail) => {
        const sent = request({ port: server.address().port, host: '127.0.0.1', path: '/big.data' });
        sent.on('response', (response) => {
          response.once('data', () => {
            sent.destroy();
            done();
          });
        });
        sent.on('error', fail);
        sent.end();
      });
    }
    await waitFor(() => openDescriptors() <= before, 'the files and sockets to be closed');
    assert.equal((await fetchRaw('/')).status, 200);
  });
});
