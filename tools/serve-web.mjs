// Serves a folder of static files, for the web build: node tools/serve-web.mjs DIR [PORT] [HOST]
// (port 0 or none: any free port; host 127.0.0.1 unless given, 0.0.0.0 for every machine that
// can reach this one). Prints the address once it listens.
//
// What a careful static server does, as nginx does by default: GET and HEAD; validators (ETag,
// Last-Modified) with 304 for a copy the visitor already has; text and the module compressed
// (Brotli, or gzip) for visitors who accept it; single byte ranges; a folder named without its
// slash redirected to it; the types browsers insist on; and a file that shrinks while it is sent
// ends the connection rather than leaving the visitor waiting for bytes that will never come.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { pipeline, Transform } from 'node:stream';
import { pathToFileURL } from 'node:url';
import { constants, createBrotliCompress, createGzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.mp3': 'audio/mpeg',
};

// Worth compressing: text and the module. Pictures and sounds are compressed already.
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.json', '.txt', '.wasm',
  '.webmanifest', '.svg']);

// The path a request names, or null when it is not a valid percent-encoding.
function pathOf(url) {
  try {
    return decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
}

// The encodings a visitor accepts (q above 0), by name.
function acceptedEncodings(header = '') {
  const accepted = new Set();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const quality = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(quality && Number(quality.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

function chosenEncoding(request, extension) {
  if (!compressible.has(extension)) return null;
  const accepted = acceptedEncodings(request.headers['accept-encoding']);
  if (accepted.has('br')) return 'br';
  if (accepted.has('gzip')) return 'gzip';
  return null;
}

// Each encoding of a file is its own representation, with its own tag.
function entityTag(info, encoding) {
  const tag = `${Math.floor(info.mtimeMs).toString(16)}-${info.size.toString(16)}`;
  return `"${encoding ? `${tag}-${encoding}` : tag}"`;
}

// If-None-Match, compared weakly, takes precedence over If-Modified-Since (seconds only).
function visitorHasIt(request, tag, info) {
  const noneMatch = request.headers['if-none-match'];
  if (noneMatch !== undefined) {
    if (noneMatch.trim() === '*') return true;
    return noneMatch.split(',').some((candidate) => candidate.trim().replace(/^W\//, '') === tag);
  }
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  return !Number.isNaN(since) && Math.floor(info.mtimeMs / 1000) * 1000 <= since;
}

// The one range of `bytes=` asked for, as [first, last]; null for the whole file (no range, one
// this server does not take, or several); 'unsatisfiable' when none of it lies in the file.
function requestedRange(request, size, tag, info) {
  const header = request.headers.range;
  if (!header) return null;
  const ifRange = request.headers['if-range'];
  if (ifRange && ifRange !== tag && ifRange !== info.mtime.toUTCString()) return null;
  const match = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!match || (match[1] === '' && match[2] === '')) return null;
  if (match[1] === '') {
    // The last N bytes.
    const length = Number(match[2]);
    return length === 0 || size === 0 ? 'unsatisfiable' : [Math.max(0, size - length), size - 1];
  }
  const first = Number(match[1]);
  const last = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
  return first >= size || first > last ? 'unsatisfiable' : [first, last];
}

// Passes `expected` bytes on and fails if the file ran out before them: the pipeline then drops
// the connection, the one way to tell a visitor that the announced length will not come.
function exactly(expected) {
  let passed = 0;
  return new Transform({
    transform(chunk, _encoding, done) {
      passed += chunk.length;
      done(null, chunk);
    },
    flush(done) {
      done(passed < expected ? new Error('the file shrank while it was sent') : null);
    },
  });
}

function send(response, file, first, last, encoding) {
  const stages = [createReadStream(file, { start: first, end: last }), exactly(last - first + 1)];
  if (encoding === 'br') {
    stages.push(createBrotliCompress({ params: { [constants.BROTLI_PARAM_QUALITY]: 5 } }));
  }
  if (encoding === 'gzip') stages.push(createGzip());
  // However the response ends (sent, the visitor gone, a read error), every stage is released.
  pipeline(...stages, response, () => {});
}

async function answer(root, request, response) {
  const path = pathOf(request.url);
  if (path === null) {
    response.writeHead(400).end();
    return;
  }
  const head = request.method === 'HEAD';
  if (!head && request.method !== 'GET') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const named = join(root, normalize(path));
  if (!named.startsWith(root)) {
    response.writeHead(404).end();
    return;
  }
  const file = path.endsWith('/') ? join(named, 'index.html') : named;
  const info = await stat(file).catch(() => null);
  if (info?.isDirectory() && !path.endsWith('/')) {
    const { search } = new URL(request.url, 'http://localhost');
    response.writeHead(301, { Location: `${encodeURI(path)}/${search}` }).end();
    return;
  }
  if (!info?.isFile()) {
    response.writeHead(404).end();
    return;
  }

  const extension = extname(file);
  const encoding = chosenEncoding(request, extension);
  const tag = entityTag(info, encoding);
  const headers = {
    'Content-Type': types[extension] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: tag,
    'Last-Modified': info.mtime.toUTCString(),
    'Accept-Ranges': 'bytes',
  };
  if (compressible.has(extension)) headers.Vary = 'Accept-Encoding';
  if (visitorHasIt(request, tag, info)) {
    delete headers['Content-Type'];
    response.writeHead(304, headers).end();
    return;
  }
  // Ranges are of the file as it is stored, so a range is sent as it is.
  const range = requestedRange(request, info.size, entityTag(info, null), info);
  if (range === 'unsatisfiable') {
    response.writeHead(416, { 'Content-Range': `bytes */${info.size}` }).end();
    return;
  }
  if (range) {
    headers.ETag = entityTag(info, null);
    headers['Content-Range'] = `bytes ${range[0]}-${range[1]}/${info.size}`;
    headers['Content-Length'] = range[1] - range[0] + 1;
  } else if (encoding) {
    headers['Content-Encoding'] = encoding;
  } else {
    headers['Content-Length'] = info.size;
  }
  response.writeHead(range ? 206 : 200, headers);
  if (head || info.size === 0) {
    response.end();
    return;
  }
  const [first, last] = range ?? [0, info.size - 1];
  send(response, file, first, last, range ? null : encoding);
}

// Resolves with the listening server; its address is `http://HOST:${server.address().port}/`.
export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

// The addresses other machines can use for a server listening on every interface.
function outsideAddresses() {
  return Object.values(networkInterfaces())
    .flat()
    .filter((address) => address.family === 'IPv4' && !address.internal)
    .map((address) => address.address);
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder = 'build-web', port = '0', host = '127.0.0.1'] = process.argv.slice(2);
  const server = await serve(folder, Number(port), host);
  const everywhere = host === '0.0.0.0' || host === '::';
  const hosts = everywhere ? ['127.0.0.1', ...outsideAddresses()] : [host];
  const addresses = hosts.map((name) => `http://${name}:${server.address().port}/`);
  console.log(`Serving ${folder} at ${addresses.join(' ')} (Ctrl+C stops)`);
  if (!['127.0.0.1', 'localhost', '::1'].includes(host)) {
    console.log('Warning: any machine that can reach this one can fetch these files; ' +
      'serve beyond this machine on a trusted network only.');
  }
}
