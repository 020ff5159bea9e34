// The web build's static server (tools/serve-web.mjs) against requests that are not what a browser
// sends and visitors who leave halfway: it answers, keeps serving and releases what each took. And
// what a careful server does: HEAD, revalidation with 304, compression, ranges, a folder's slash,
// the types browsers insist on, and an honest end when a file shrinks while it is sent.
import assert from 'node:assert/strict';
import {
  mkdirSync, mkdtempSync, readdirSync, rmSync, statSync, truncateSync, writeFileSync,
} from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { serve } from '../../tools/serve-web.mjs';
import { waitFor } from './support.mjs';

const bigSize = 16 * 1024 * 1024;
let folder;
let server;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'kittypen-serve-'));
  writeFileSync(join(folder, 'index.html'), '<!doctype html>\n');
  writeFileSync(join(folder, 'big.data'), Buffer.alloc(bigSize));
  writeFileSync(join(folder, 'page.js'), 'const kitties = 8;\n'.repeat(200));
  for (const name of ['module.mjs', 'page.css', 'manifest.json']) writeFileSync(join(folder, name), '');
  mkdirSync(join(folder, 'sub'));
  writeFileSync(join(folder, 'sub', 'index.html'), '<!doctype html>\n<title>sub</title>\n');
  server = await serve(folder);
  // A visitor left waiting would wait this long for the server to let go of the connection.
  server.keepAliveTimeout = 10 * 60 * 1000;
});
after(() => {
  server?.close();
  rmSync(folder, { recursive: true, force: true });
});

// The status, headers and body of one request, sent as written (no URL clean-up on the way).
function fetchRaw(path, method = 'GET', headers = {}) {
  return new Promise((done, fail) => {
    const address = { port: server.address().port, host: '127.0.0.1', path, method, headers };
    const sent = request(address, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({
        status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks),
      }));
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
      { path: '/sub/', status: 200 },
      { path: '/sub/missing/', status: 404 },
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

  test('answers HEAD as GET, without the body', async () => {
    for (const path of ['/', '/big.data', '/page.js']) {
      const got = await fetchRaw(path);
      const head = await fetchRaw(path, 'HEAD');
      assert.equal(head.status, 200, path);
      assert.equal(head.body.length, 0, path);
      for (const name of ['content-type', 'content-length', 'etag', 'last-modified']) {
        assert.equal(head.headers[name], got.headers[name], `${name} of ${path}`);
      }
    }
  });

  test('answers a revalidation of an unchanged file with 304 and no body', async () => {
    const first = await fetchRaw('/big.data');
    assert.ok(first.headers.etag, 'no ETag');
    assert.ok(first.headers['last-modified'], 'no Last-Modified');
    const cases = [
      { headers: { 'If-None-Match': first.headers.etag }, status: 304 },
      { headers: { 'If-None-Match': `"other", W/${first.headers.etag}` }, status: 304 },
      { headers: { 'If-None-Match': '"other"' }, status: 200 },
      { headers: { 'If-Modified-Since': first.headers['last-modified'] }, status: 304 },
      { headers: { 'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT' }, status: 200 },
      // The tag decides when both are sent.
      { headers: { 'If-None-Match': '"other"', 'If-Modified-Since': first.headers['last-modified'] },
        status: 200 },
    ];
    for (const { headers, status } of cases) {
      const again = await fetchRaw('/big.data', 'GET', headers);
      assert.equal(again.status, status, JSON.stringify(headers));
      assert.equal(again.body.length, status === 304 ? 0 : bigSize, JSON.stringify(headers));
    }
  });

  test('compresses text for visitors who accept it, and only for them', async () => {
    const plain = await fetchRaw('/page.js');
    const cases = [
      { accept: 'gzip, deflate, br', encoding: 'br', decode: brotliDecompressSync },
      { accept: 'gzip', encoding: 'gzip', decode: gunzipSync },
      { accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip', decode: gunzipSync },
      { accept: 'identity', encoding: undefined, decode: (body) => body },
      { accept: undefined, encoding: undefined, decode: (body) => body },
    ];
    for (const { accept, encoding, decode } of cases) {
      const got = await fetchRaw('/page.js', 'GET', accept ? { 'Accept-Encoding': accept } : {});
      assert.equal(got.headers['content-encoding'], encoding, accept);
      assert.equal(got.headers.vary, 'Accept-Encoding', accept);
      assert.deepEqual(decode(got.body), plain.body, accept);
      if (encoding) {
        assert.ok(got.body.length < plain.body.length / 4, `${accept}: ${got.body.length} bytes`);
        assert.notEqual(got.headers.etag, plain.headers.etag, 'one tag for two representations');
        const again = await fetchRaw('/page.js', 'GET',
          { 'Accept-Encoding': accept, 'If-None-Match': got.headers.etag });
        assert.equal(again.status, 304, accept);
      }
    }
    // Pictures, sounds and the data bundle are compressed already.
    const data = await fetchRaw('/big.data', 'HEAD', { 'Accept-Encoding': 'gzip, br' });
    assert.equal(data.headers['content-encoding'], undefined);
  });

  test('sends the byte range asked for', async () => {
    const whole = (await fetchRaw('/page.js')).body;
    const size = whole.length;
    const cases = [
      { range: 'bytes=10-19', status: 206, first: 10, last: 19 },
      { range: 'bytes=100-', status: 206, first: 100, last: size - 1 },
      { range: 'bytes=-5', status: 206, first: size - 5, last: size - 1 },
      { range: `bytes=0-${size * 2}`, status: 206, first: 0, last: size - 1 },
      { range: `bytes=${size}-`, status: 416 },
      { range: 'bytes=0-1,5-6', status: 200 },
      { range: 'lines=1-2', status: 200 },
    ];
    for (const { range, status, first, last } of cases) {
      const got = await fetchRaw('/page.js', 'GET', { Range: range, 'Accept-Encoding': 'gzip' });
      assert.equal(got.status, status, range);
      if (status === 206) {
        assert.equal(got.headers['content-range'], `bytes ${first}-${last}/${size}`, range);
        assert.deepEqual(got.body, whole.subarray(first, last + 1), range);
      }
      if (status === 416) assert.equal(got.headers['content-range'], `bytes */${size}`, range);
    }
  });

  test('redirects a folder named without its slash to the folder', async () => {
    for (const [path, location] of [['/sub', '/sub/'], ['/sub?x=1', '/sub/?x=1']]) {
      const got = await fetchRaw(path);
      assert.equal(got.status, 301, path);
      assert.equal(got.headers.location, location, path);
    }
    assert.match((await fetchRaw('/sub/')).body.toString(), /<title>sub<\/title>/);
  });

  test('names the types browsers insist on', async () => {
    const cases = [
      ['/', 'text/html; charset=utf-8'],
      ['/page.js', 'text/javascript; charset=utf-8'],
      ['/module.mjs', 'text/javascript; charset=utf-8'],
      ['/page.css', 'text/css; charset=utf-8'],
      ['/manifest.json', 'application/json'],
    ];
    for (const [path, type] of cases) {
      assert.equal((await fetchRaw(path, 'HEAD')).headers['content-type'], type, path);
    }
  });

  test('ends the connection when a file shrinks while it is sent', async () => {
    const file = join(folder, 'shrinking.data');
    writeFileSync(file, Buffer.alloc(bigSize));
    const outcome = await new Promise((done, fail) => {
      const sent = request({ port: server.address().port, host: '127.0.0.1', path: '/shrinking.data' });
      sent.on('response', (response) => {
        let received = 0;
        response.once('data', () => {
          response.pause();
          truncateSync(file, 1024 * 1024);
          response.resume();
        });
        response.on('data', (chunk) => { received += chunk.length; });
        response.on('end', () => done({ received, complete: response.complete }));
        response.on('error', () => done({ received, complete: false }));
        response.on('aborted', () => done({ received, complete: false }));
      });
      sent.on('error', fail);
      sent.end();
      // Far longer than it takes; a visitor left waiting waits until the server's keep-alive ends.
      setTimeout(() => done('still waiting'), 60 * 1000).unref();
    });
    assert.notEqual(outcome, 'still waiting', 'the visitor was left waiting for the rest');
    assert.equal(outcome.complete, false, 'a short file passed for a whole one');
    assert.ok(outcome.received < bigSize);
    assert.equal(statSync(file).size, 1024 * 1024);
    assert.equal((await fetchRaw('/')).status, 200);
  });
});
