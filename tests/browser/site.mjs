// What the site's tests share: a static web server on 127.0.0.1 over a folder, as a school's web space would serve
// the site, that keeps every address it is asked for and can change what it serves or stop at once; and the site
// made anew, as tools/build_page makes it, from any of the game's pages.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const SOURCE = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

// Serves folder at http://127.0.0.1:PORT/; changes: { file: (text) => text } rewrites a file as it is served.
// server.folder may be set to serve another folder from then on.
export function serveFolder(folder, changes = {}) {
    const server = createServer((request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://here').pathname);
        server.asked.push(path);
        const name = path.endsWith('/') ? `${path}index.html` : path;
        const file = join(server.folder, name);
        if (name.includes('..') || !existsSync(file) || !statSync(file).isFile()) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
            'Cache-Control': 'no-cache' });
        const change = changes[name.slice(1)];
        if (change) {
            response.end(change(readFileSync(file, 'utf8')));
        } else {
            createReadStream(file).pipe(response);
        }
    });
    server.folder = folder;
    server.asked = [];
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            server.address = `http://127.0.0.1:${server.address().port}`;
            // Stops at once, the connections the browser keeps open too: the school's network is gone.
            const close = server.close.bind(server);
            server.close = () => new Promise((done) => {
                close(() => done());
                server.closeAllConnections();
            });
            resolve(server);
        });
    });
}

// The site made from a page into a folder, by the site's own maker.
export function makeSite(page, folder) {
    execFileSync('python3', [join(SOURCE, 'web', 'make_site.py'), '--page', page,
        '--worker', join(SOURCE, 'web', 'offline.js'), '--icons', join(SOURCE, 'art', 'generated', 'icona'),
        '--out', folder]);
    return folder;
}

// Waits until an asynchronous check in the page comes true (a browser's own wait takes a promise for true at once).
export async function until(page, what, check, argument, timeout = 30_000) {
    const end = Date.now() + timeout;
    while (!(await page.evaluate(check, argument))) {
        if (Date.now() > end) {
            throw new Error(`timed out waiting for ${what}`);
        }
        await page.waitForTimeout(100);
    }
}
