// The site's offline worker: it keeps one build of the site (the page, its manifest and its icons) and serves it,
// so that the game starts at once, with or without the school's network. A new build comes with a new worker,
// whose version is the content of that build: it fetches the whole new build beside the old one, takes over, and
// drops the old one. A start is always one build, never a mix of two.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const OWN = 'contalino-';
const CACHE = `${OWN}${VERSION}`;

self.addEventListener('install', (event) => {
    // All the build's files or none: the browser's own cache is passed by, so that none of them is an old copy.
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith(OWN) && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') {
        return;
    }
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((kept) => kept || fetch(event.request)));
});
