// The page is one file that plays offline: opened from the disk or from a plain web server, it asks the network for
// nothing beyond itself, neither while it loads nor while a round is played. The server counts what it is asked in
// every engine; where the engine reports the page's requests too, they are held to the same.
import assert from 'node:assert/strict';
import { createReadStream } from 'node:fs';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';

import { click, lacks, launch, layoutPoints, pageAddress, pageFile } from './support.mjs';

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser.close());

// A static web server on this machine that serves the page alone, and keeps every address it is asked for.
function serve() {
    const server = createServer((request, response) => {
        server.asked.push(request.url);
        if (request.url === '/contalino.html') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            createReadStream(pageFile()).pipe(response);
        } else {
            response.writeHead(404);
            response.end();
        }
    });
    server.asked = [];
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => resolve(server));
    });
}

async function requestsWhilePlaying(address) {
    const context = await browser.newContext({ viewport: layoutPoints().client });
    const requests = [];
    if (!lacks('requests')) {
        context.on('request', (request) => {
            const url = request.url();
            // Data the page holds itself is no request to the network.
            if (!url.startsWith('data:') && !url.startsWith('blob:')) {
                requests.push(url);
            }
        });
    }
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForSelector('#scena:not([hidden])');
    const centre = (name) => layoutPoints().elements.get(name);
    await click(page, centre('Image3'));
    await click(page, centre('Label6'));
    await click(page, centre('Image3'));
    await page.mouse.move(centre('Image4').x, centre('Image4').y);
    await page.waitForTimeout(1500); // a tooltip, and the copies made ready after the first frame
    const resources = await page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name));
    await context.close();
    return { requests, resources };
}

test('from the disk, the page asks for nothing beyond itself', { skip: lacks('requests') }, async () => {
    const address = pageAddress('contalino.html');
    const { requests, resources } = await requestsWhilePlaying(address);
    assert.deepEqual(requests, [address]);
    assert.deepEqual(resources, []);
});

test('from a web server, the page asks for nothing beyond itself', async () => {
    const server = await serve();
    try {
        const address = `http://127.0.0.1:${server.address().port}/contalino.html`;
        const { requests, resources } = await requestsWhilePlaying(address);
        assert.deepEqual(server.asked, ['/contalino.html']);
        assert.deepEqual(requests, lacks('requests') ? [] : [address]);
        assert.deepEqual(resources, []);
    } finally {
        server.close();
    }
});
