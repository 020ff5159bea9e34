// Keeps the game playable without a network. Every file of one build goes into one cache named by
// that build's content, so a page is always served one build whole: a new build is fetched into a
// new cache beside the old one and replaces it once no page of the old one is open, or at once
// when the player takes the page's offer of it (offline.js). Files under data/ come from the
// server first, revalidated whatever its caching headers say, so a changed data file is seen at
// the next load online. The build fills in the version and the list of files.
const version = '@version@';
const files = [@files@];
const prefix = `kittypen ${self.registration.scope} `;
const cacheName = prefix + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(prefix) && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cached copy of a request, the folder itself being its index.html.
async function cached(url) {
  const name = url.href === self.registration.scope ? 'index.html' : url.href;
  const cache = await caches.open(cacheName);
  return cache.match(new URL(name, self.registration.scope), { ignoreSearch: true });
}

async function networkFirst(request, url) {
  try {
    // Past the browser's HTTP cache, which may keep a file the server sent without caching
    // headers for as long as it guesses; the server still answers "not modified" when it is not.
    const response = await fetch(request, { cache: 'no-cache' });
    if (response.ok) {
      const copy = response.clone();
      await (await caches.open(cacheName)).put(url.href, copy);
    }
    return response;
  } catch (error) {
    const copy = await cached(url);
    if (copy) return copy;
    throw error;
  }
}

async function cacheFirst(request, url) {
  return (await cached(url)) ?? fetch(request);
}

// The player took the offer of this build: it takes over the open pages, which then reload.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  url.search = '';
  if (event.request.method !== 'GET' || !url.href.startsWith(self.registration.scope)) return;
  const path = url.href.slice(self.registration.scope.length);
  event.respondWith(path.startsWith('data/') ? networkFirst(event.request, url)
                                             : cacheFirst(event.request, url));
});
