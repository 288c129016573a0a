// The offline copy of the game: every file of one build, cached together
// under the build's content hash (scripts/web-site.py writes both in). The
// page registers this worker after its first frame, so caching never
// competes with the first download. A new build installs as a new set beside
// the old one and takes over on the next start; its files never mix with the
// old set's, and the old set is dropped once the new one is active.
const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = 'trickshot-' + VERSION;

self.addEventListener('install', (event) => {
  // The browser's HTTP cache revalidates each file (the server sends no-cache),
  // so what was just downloaded is not downloaded again.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('trickshot-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request.mode === 'navigate' ? './' : request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)));
});
