// The page's service worker: after a first visit the game plays offline. Every file but the page itself is
// named after its content (page_files.py fills in the names and the version), so a file in the cache is
// never stale; the page is asked of the server first and taken from the cache only when it cannot be had.
// A new version installs beside the old one and takes over once no page of the old one is open, so a page
// only ever meets the files of its own version.
'use strict';
const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = 'kentouki-' + VERSION;
const PAGE = new URL('./', self.registration.scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('kentouki-') && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

// The page from the server, within a few seconds; else the one kept.
const page = async (request) => {
  const cache = await caches.open(CACHE);
  try {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), 4000);
    const response = await fetch(request, { signal: controller.signal });
    clearTimeout(timer);
    // Only the page installed with this version's files is kept: a newer one from the server names files
    // this version's cache does not hold.
    return response.ok ? response : (await cache.match(PAGE)) || response;
  } catch (e) {
    const kept = await cache.match(PAGE);
    if (kept) return kept;
    throw e;
  }
};

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true, cacheName: CACHE })
    .then((kept) => kept || fetch(request)));
});
