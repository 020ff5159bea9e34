// Serves a folder of static files, for the web build: node tools/serve-web.mjs DIR [PORT] [HOST]
// (port 0 or none: any free port; host 127.0.0.1 unless given, 0.0.0.0 for every machine that
// can reach this one). Prints the address once it listens.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { pipeline } from 'node:stream';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.mp3': 'audio/mpeg',
};

// The file a request names inside `root`, or null when its path is not a valid percent-encoding.
function fileOf(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  return join(root, normalize(path.endsWith('/') ? `${path}index.html` : path));
}

async function answer(root, request, response) {
  const file = fileOf(root, request.url);
  if (file === null) {
    response.writeHead(400).end();
    return;
  }
  const info = file.startsWith(root) ? await stat(file).catch(() => null) : null;
  if (request.method !== 'GET' || !info?.isFile()) {
    response.writeHead(request.method === 'GET' ? 404 : 405).end();
    return;
  }
  response.writeHead(200, {
    'Content-Type': types[extname(file)] ?? 'application/octet-stream',
    'Content-Length': info.size,
    'Cache-Control': 'no-cache',
  });
  // However the response ends (sent, the visitor gone, a read error), both ends are released.
  pipeline(createReadStream(file), response, () => {});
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
