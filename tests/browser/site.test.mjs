// The site, as a school's web space serves it: the same page as the one file but for its few site lines; an
// installable manifest in Italian with its icons; a worker that takes the page offline, so that it starts and plays
// with the network gone; and a new build that replaces the old on the next visit, never a mix of the two.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import {
    click, lacks, launch, launchInstallable, layoutPoints, openPage, pageFile, state,
} from './support.mjs';
import { makeSite, serveFolder, until } from './site.mjs';

const SITE_LINES = /^<link rel="manifest"|^<link rel="apple-touch-icon"|^<meta name="contalino-worker"/;
const POLICY = /^<meta http-equiv="Content-Security-Policy" content="([^"]*)">$/;

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(join(tmpdir(), 'contalino-site-'));
});
after(async () => {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
});

const centre = (name) => layoutPoints().elements.get(name);
const site = (name) => join(pageFile('site'), name);
const lines = (file) => readFileSync(file, 'utf8').split('\n');
const directives = (policy) => new Map(policy.split('; ').map((directive) => {
    const [name, ...values] = directive.split(' ');
    return [name, values];
}));

// The site's worker's version and files, as it names them.
function workerOf(folderOfSite) {
    const text = readFileSync(join(folderOfSite, 'offline.js'), 'utf8');
    return {
        version: text.match(/const VERSION = '([0-9a-f]+)'/)[1],
        files: JSON.parse(text.match(/const FILES = (.*);/)[1]),
    };
}

async function visit(page, address) {
    await page.goto(address);
    await page.waitForSelector('#scena:not([hidden])');
}

const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);

// The worker's caches as the page sees them: each cache's name, and the build that each of its pages carries.
const caches = (page) => page.evaluate(async () => {
    const found = [];
    for (const name of await window.caches.keys()) {
        const cache = await window.caches.open(name);
        const builds = [];
        for (const file of ['./', 'index.html']) {
            const kept = await cache.match(file);
            const text = kept ? await kept.text() : '';
            builds.push(text.match(/<meta name="contalino-build" content="(\w+)">/)?.[1] ?? (kept ? 'A' : 'none'));
        }
        found.push({ name, builds });
    }
    return found;
});

test('the site\'s page is the one-file page but for its few site lines and its widened policy', () => {
    const file = lines(pageFile('contalino.html'));
    const page = lines(site('index.html'));
    const filePolicy = file.map((line) => line.match(POLICY)).find(Boolean)[1];
    const sitePolicy = page.map((line) => line.match(POLICY)).find(Boolean)[1];
    const added = page.filter((line) => SITE_LINES.test(line));
    assert.equal(added.length, 3, 'the manifest, the touch icon and the worker');
    assert.deepEqual(page.filter((line) => !SITE_LINES.test(line) && !POLICY.test(line)),
        file.filter((line) => !POLICY.test(line)));
    // The same policy, with the site's own manifest, worker and icons allowed; nothing else, and no connection.
    const widened = directives(filePolicy);
    widened.set('img-src', ["'self'", ...widened.get('img-src')]);
    widened.set('manifest-src', ["'self'"]);
    widened.set('worker-src', ["'self'"]);
    assert.deepEqual(directives(sitePolicy), widened);
    assert.deepEqual(directives(filePolicy).get('default-src'), ["'none'"]);
    assert.deepEqual(directives(filePolicy).get('connect-src'), ["'none'"]);
    assert.doesNotMatch(filePolicy, /'unsafe-inline'|'unsafe-eval'|'self'|\*/);
});

test('opened from a file, the site\'s page plays as the one file does and registers no worker', async () => {
    const { context, page, problems } = await openPage(browser, { address: pathToFileURL(site('index.html')).href });
    await click(page, centre('Image3'));
    await page.waitForTimeout(500);
    const seen = await page.evaluate(() => ({
        worker: 'serviceWorker' in navigator && navigator.serviceWorker.controller !== null,
        notice: !document.getElementById('avviso').hidden,
        resources: performance.getEntriesByType('resource').map((entry) => entry.name),
    }));
    assert.deepEqual(seen, { worker: false, notice: false, resources: [] });
    assert.deepEqual(problems, []);
    await context.close();
});

test('the manifest is Italian and names icons of the sizes it says, made for a home screen', () => {
    const manifest = JSON.parse(readFileSync(site('manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.lang, 'it');
    assert.match(manifest.name, /sottrazioni/);
    assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
    assert.equal(manifest.background_color, '#141a22');
    const size = (file) => {
        const png = readFileSync(site(file));
        return `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
    };
    for (const icon of manifest.icons) {
        assert.equal(size(icon.src), icon.sizes, icon.src);
    }
    assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort(),
        ['192x192 any', '512x512 any', '512x512 maskable']);
    assert.equal(size('apple-touch-icon.png'), '180x180');
    assert.deepEqual(workerOf(pageFile('site')).files.sort(), ['./', 'apple-touch-icon.png', 'icon-192.png',
        'icon-512.png', 'icon-tile-512.png', 'index.html', 'manifest.webmanifest']);
});

test('Chromium finds the site installable', { skip: lacks('cdp') }, async () => {
    const server = await serveFolder(pageFile('site'));
    try {
        // A browser that keeps a profile: a page of a private one is never installable.
        const context = await launchInstallable(join(folder, 'profile'));
        const page = await context.newPage();
        await visit(page, `${server.address}/`);
        await controlled(page);
        const session = await context.newCDPSession(page);
        const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        const { errors } = await session.send('Page.getAppManifest');
        assert.deepEqual(errors, []);
        await context.close();
    } finally {
        await server.close();
    }
});

test('once the worker holds the site, the game starts and plays a round with the network gone', async () => {
    const built = makeSite(pageFile('contalino-test.html'), join(folder, 'offline'));
    const server = await serveFolder(built);
    const context = await browser.newContext({ viewport: layoutPoints().client });
    const page = await context.newPage();
    try {
        await visit(page, `${server.address}/`);
        await controlled(page);
        assert.deepEqual(await caches(page), [{ name: `contalino-${workerOf(built).version}`, builds: ['A', 'A'] }]);
    } finally {
        await server.close();
    }
    if (!lacks('offline')) {
        await context.setOffline(true);
    }
    await page.evaluate(() => { window.before = true; });
    await page.reload();
    await page.waitForSelector('#scena:not([hidden])');
    assert.deepEqual(await page.evaluate(() => [window.before === true, navigator.serviceWorker.controller !== null]),
        [false, true], 'a fresh start, from the worker');
    await click(page, centre('Image3'));
    const round = await state(page);
    await click(page, centre(`Label${round.somma + 1}`));
    assert.deepEqual([(await state(page)).mosche, (await state(page)).cattura], [1, 1]);
    await context.close();
});

test('a new build replaces the old on the next visit, and no start ever mixes the two', async () => {
    const first = makeSite(pageFile('contalino-test.html'), join(folder, 'first'));
    const changed = join(folder, 'changed.html');
    writeFileSync(changed, readFileSync(pageFile('contalino-test.html'), 'utf8')
        .replace('<title>', '<meta name="contalino-build" content="B">\n<title>'));
    const second = makeSite(changed, join(folder, 'second'));
    assert.notEqual(workerOf(first).version, workerOf(second).version);
    const server = await serveFolder(first);
    const context = await browser.newContext({ viewport: layoutPoints().client });
    const page = await context.newPage();
    const build = () => page.evaluate(
        () => document.querySelector('meta[name="contalino-build"]')?.content ?? 'A');
    try {
        await visit(page, `${server.address}/`);
        await controlled(page);
        assert.equal(await build(), 'A');
        // The school puts the new build on its site.
        server.folder = second;
        // The next visit starts at once from the build the tablet holds, whole, while the new one is fetched whole.
        await visit(page, `${server.address}/`);
        assert.equal(await build(), 'A');
        const newName = `contalino-${workerOf(second).version}`;
        await until(page, 'the new build alone', (name) => window.caches.keys().then((names) => names.join() === name),
            newName);
        assert.deepEqual(await caches(page), [{ name: newName, builds: ['B', 'B'] }]);
        // And the visit after it is the new build, whole.
        await visit(page, `${server.address}/`);
        assert.equal(await build(), 'B');
        await click(page, centre('Image3'));
        assert.equal((await state(page)).mosche, 1);
        await context.close();
    } finally {
        await server.close();
    }
});
