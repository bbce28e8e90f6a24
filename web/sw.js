// The page's service worker: keeps the page and its files for play without a network. Every build
// stamps its own version and file list into this file (web/stamp-sw.mjs), so that a new build served
// is a new worker: it fetches the new files into a cache of its own, takes over, and the old cache goes.
const VERSION = '__PB_VERSION__';
const FILES = __PB_FILES__;
const CACHE = 'pb-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Checked with the server, so that a new version never keeps an old file, while a file that the
    // page has just downloaded (and the server vouches for as the same) is not downloaded again.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('pb-') && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's settings are query parameters: every address of the page is the one page.
    const navigate = req.mode === 'navigate';
    const hit = await cache.match(navigate ? './' : req, { ignoreSearch: navigate });
    if (hit) return hit;
    return fetch(req);
  })());
});
