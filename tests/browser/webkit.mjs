// WebKit for the browser tests: WebKitGTK's MiniBrowser through WebKitWebDriver, under an X server of its own, behind
// the small part of playwright-core's browser, context and page that the suites use. MiniBrowser has no viewport
// or density of its own to set: a window is sized until the page inside it is as asked, and each density has its
// own MiniBrowser, started with GDK_SCALE at that density and kept open for the whole suite.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

import webdriver from 'selenium-webdriver';

const { Builder, Button, Key, Origin } = webdriver;
const SCREEN = '4096x2400x24'; // room for the largest page at density 2
const POLL_MS = 50;
const WAIT_MS = 30_000;
const KEYS = {
    Enter: Key.ENTER, Space: ' ', Escape: Key.ESCAPE, Tab: Key.TAB, ArrowLeft: Key.ARROW_LEFT,
    ArrowRight: Key.ARROW_RIGHT, Shift: Key.SHIFT, Control: Key.CONTROL, Alt: Key.ALT, Meta: Key.META,
};

const pause = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// An X server of the suite's own: the display number it took, read from its -displayfd.
function startXvfb(xvfb) {
    return new Promise((resolve, reject) => {
        const server = spawn(xvfb, ['-displayfd', '1', '-screen', '0', SCREEN, '-nolisten', 'tcp'],
            { stdio: ['ignore', 'pipe', 'ignore'] });
        let said = '';
        server.stdout.on('data', (chunk) => {
            said += chunk;
            if (said.includes('\n')) {
                resolve({ server, display: `:${said.trim()}` });
            }
        });
        server.once('error', reject);
        server.once('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it said its display`)));
    });
}

async function waitFor(what, check, timeout = WAIT_MS) {
    const end = Date.now() + timeout;
    for (;;) {
        const value = await check();
        if (value) {
            return value;
        }
        if (Date.now() > end) {
            throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
        }
        await pause(POLL_MS);
    }
}

// What the page reports of its own problems, gathered by a script put into each document once it has loaded
// (WebKitWebDriver runs none earlier): errors, rejected promises, the console's errors and warnings, and every
// violation of the page's content security policy.
const WATCH = () => {
    if (window.contalinoProblems) {
        return;
    }
    const problems = [];
    window.contalinoProblems = problems;
    window.addEventListener('error', (event) => problems.push(['pageerror', event.message]));
    window.addEventListener('unhandledrejection', (event) => problems.push(['pageerror', String(event.reason)]));
    document.addEventListener('securitypolicyviolation', (event) => problems.push(['console', 'error',
        `securitypolicyviolation: ${event.violatedDirective} ${event.blockedURI}`]));
    for (const type of ['error', 'warn', 'log']) {
        const original = console[type].bind(console);
        console[type] = (...words) => {
            problems.push(['console', type === 'warn' ? 'warning' : type, words.map(String).join(' ')]);
            original(...words);
        };
    }
};

class Locator {
    constructor(page, selector, text = null) {
        this.page = page;
        this.selector = selector;
        this.text = text;
    }

    // The matching element's box, visibility and text, or null when there is none.
    async find() {
        return this.page.evaluate(({ selector, text }) => {
            const element = Array.from(document.querySelectorAll(selector))
                .find((candidate) => text === null || candidate.textContent.trim() === text);
            if (!element) {
                return null;
            }
            const box = element.getBoundingClientRect();
            const style = getComputedStyle(element);
            return {
                visible: box.width > 0 && box.height > 0 && style.visibility !== 'hidden',
                text: element.textContent, box: { x: box.x, y: box.y, width: box.width, height: box.height },
            };
        }, { selector: this.selector, text: this.text });
    }

    count() {
        return this.page.evaluate((selector) => document.querySelectorAll(selector).length, this.selector);
    }

    async isVisible() {
        const found = await this.find();
        return Boolean(found && found.visible);
    }

    async textContent() {
        return (await this.find())?.text ?? null;
    }

    async boundingBox() {
        return (await this.find())?.box ?? null;
    }

    async waitFor({ state = 'visible', timeout = WAIT_MS } = {}) {
        await waitFor(`${this.selector} ${state}`, async () => {
            const found = await this.find();
            return state === 'visible' ? found?.visible : state === 'hidden' ? !found?.visible : found !== null;
        }, timeout);
    }

    // A real click of the mouse on the element's middle.
    async click() {
        await this.waitFor();
        const { box } = await this.find();
        await this.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }
}

class Mouse {
    constructor(driver) {
        this.driver = driver;
        this.at = { x: 0, y: 0 };
    }

    actions() {
        return this.driver.actions({ async: true });
    }

    // WebDriver moves to whole pixels of the page: the pixel that holds the point, at once (selenium's moves take a
    // tenth of a second unless told).
    point(x, y) {
        return { x: Math.max(0, Math.floor(x)), y: Math.max(0, Math.floor(y)), origin: Origin.VIEWPORT, duration: 0 };
    }

    async move(x, y, { steps = 1 } = {}) {
        let chain = this.actions();
        for (let i = 1; i <= steps; ++i) {
            chain = chain.move(this.point(this.at.x + ((x - this.at.x) * i) / steps,
                this.at.y + ((y - this.at.y) * i) / steps));
        }
        await chain.perform();
        this.at = { x, y };
    }

    async down({ button = 'left' } = {}) {
        await this.actions().press(Mouse.button(button)).perform();
    }

    async up({ button = 'left' } = {}) {
        await this.actions().release(Mouse.button(button)).perform();
    }

    async click(x, y, { button = 'left', clickCount = 1 } = {}) {
        let chain = this.actions().move(this.point(x, y));
        for (let i = 0; i < clickCount; ++i) {
            chain = chain.press(Mouse.button(button)).release(Mouse.button(button));
        }
        await chain.perform();
        this.at = { x, y };
    }

    dblclick(x, y) {
        return this.click(x, y, { clickCount: 2 });
    }

    async wheel(deltaX, deltaY) {
        await this.actions().scroll(Math.floor(this.at.x), Math.floor(this.at.y), deltaX, deltaY, Origin.VIEWPORT, 0)
            .perform();
    }

    static button(name) {
        return { left: Button.LEFT, middle: Button.MIDDLE, right: Button.RIGHT }[name];
    }
}

class Page {
    constructor(context, driver) {
        this.context = context;
        this.driver = driver;
        this.listeners = { console: [], pageerror: [] };
        this.mouse = new Mouse(driver);
        this.keyboard = { press: (chord) => Page.press(driver, chord) };
        const lacking = () => { throw new Error('WebKitWebDriver sends no real touch'); };
        this.touchscreen = { tap: lacking };
        this.clock = {
            install: () => { throw new Error('WebKitWebDriver runs no script before the page\'s own'); },
            pauseAt: () => { throw new Error('WebKitWebDriver runs no script before the page\'s own'); },
            // The time of day that the page's clock reads from now on, fixed: its Date, replaced in the page.
            setFixedTime: (time) => this.evaluate((moment) => {
                const Real = window.contalinoRealDate ?? Date;
                window.contalinoRealDate = Real;
                window.Date = class extends Real {
                    constructor(...given) {
                        if (given.length === 0) {
                            super(moment);
                        } else {
                            super(...given);
                        }
                    }

                    static now() {
                        return moment;
                    }
                };
            }, new Date(time).getTime()),
        };
    }

    on(type, listener) {
        this.listeners[type].push(listener);
    }

    // A key, or a chord such as Shift+Tab: the modifiers held while the key is pressed.
    static async press(driver, chord) {
        const keys = chord === '+' ? ['+'] : chord.split('+').map((key) => KEYS[key] ?? key);
        const key = keys.pop();
        let chain = driver.actions({ async: true });
        for (const modifier of keys) {
            chain = chain.keyDown(modifier);
        }
        chain = chain.keyDown(key).keyUp(key);
        for (const modifier of keys.reverse()) {
            chain = chain.keyUp(modifier);
        }
        await chain.perform();
    }

    // Runs a function in the page with one argument, as playwright-core does, and passes on what the page reported.
    async evaluate(fn, argument) {
        const script = `const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${fn})(arguments[0]))
                .then((value) => done({ value, problems: (window.contalinoProblems ?? []).splice(0) }),
                    (error) => done({ error: String(error && error.stack || error) }));`;
        const outcome = await this.driver.executeAsyncScript(script, argument);
        if (outcome.error) {
            throw new Error(`in the page: ${outcome.error}`);
        }
        for (const [type, ...words] of outcome.problems) {
            if (type === 'pageerror') {
                this.listeners.pageerror.forEach((listener) => listener(new Error(words[0])));
            } else {
                const message = { type: () => words[0], text: () => words[1] };
                this.listeners.console.forEach((listener) => listener(message));
            }
        }
        return outcome.value;
    }

    async watch() {
        await this.driver.executeScript(`(${WATCH})()`);
    }

    async goto(address) {
        await this.driver.get(address);
        await this.watch();
    }

    async reload() {
        await this.driver.navigate().refresh();
        await this.watch();
    }

    async title() {
        return this.driver.getTitle();
    }

    async waitForSelector(selector, { timeout = WAIT_MS } = {}) {
        await waitFor(selector, () => this.evaluate((wanted) => document.querySelector(wanted) !== null, selector),
            timeout);
    }

    async waitForFunction(fn, argument, { timeout = WAIT_MS } = {}) {
        await waitFor(String(fn), () => this.evaluate(fn, argument), timeout);
    }

    waitForTimeout(ms) {
        return pause(ms);
    }

    // A new document loaded: the watched one is gone, and the new one has loaded whole.
    async waitForEvent(type) {
        if (type !== 'load') {
            throw new Error(`waitForEvent(${type}) is not offered in WebKit`);
        }
        await waitFor('a new document', () => this.driver.executeScript(
            'return !window.contalinoProblems && document.readyState === "complete"'));
        await this.watch();
    }

    locator(selector) {
        return new Locator(this, selector);
    }

    getByRole(role, { name }) {
        if (role !== 'link') {
            throw new Error(`getByRole(${role}) is not offered in WebKit`);
        }
        return new Locator(this, 'a[href]', name);
    }

    // The window sized until the page inside it is as asked: the window's frame and toolbar are measured each time.
    async setViewportSize({ width, height }) {
        const window = this.driver.manage().window();
        for (let attempt = 0; attempt < 4; ++attempt) {
            const [innerWidth, innerHeight] = await this.driver.executeScript(
                'return [window.innerWidth, window.innerHeight]');
            if (innerWidth === width && innerHeight === height) {
                return;
            }
            const outer = await window.getRect();
            await window.setRect({ x: 0, y: 0, width: outer.width + width - innerWidth,
                height: outer.height + height - innerHeight });
            await pause(POLL_MS);
        }
        const inner = await this.driver.executeScript('return [window.innerWidth, window.innerHeight]');
        throw new Error(`MiniBrowser's page stays ${inner.join('x')}, not ${width}x${height}`);
    }
}

// A context is the one window of the MiniBrowser of its density, at its size; closing it leaves a blank page.
class Context {
    constructor(driver, viewport) {
        this.driver = driver;
        this.viewport = viewport;
        this.page = null;
    }

    async newPage() {
        this.page = new Page(this, this.driver);
        await this.driver.get('about:blank');
        await this.page.setViewportSize(this.viewport);
        return this.page;
    }

    on(type) {
        throw new Error(`context.on(${type}) is not offered in WebKit`);
    }

    addInitScript() {
        throw new Error('WebKitWebDriver runs no script before the page\'s own');
    }

    setOffline() {
        throw new Error('WebKitWebDriver cannot take the browser offline');
    }

    async close() {
        await this.driver.get('about:blank');
    }
}

class Browser {
    constructor(settings, xvfb) {
        this.settings = settings;
        this.xvfb = xvfb;
        this.sessions = new Map(); // density -> { driver, server }
    }

    version() {
        return this.versionSeen ?? 'unknown';
    }

    // MiniBrowser at a density, started on first use and kept for the suite.
    async session(ratio) {
        if (this.sessions.has(ratio)) {
            return this.sessions.get(ratio).driver;
        }
        const port = await freePort();
        const environment = { ...process.env, DISPLAY: this.xvfb.display, GDK_SCALE: String(ratio), TZ: 'UTC',
            LANG: 'it_IT.UTF-8', LANGUAGE: 'it' };
        const server = spawn(this.settings.driver, [`--port=${port}`], { env: environment, stdio: 'ignore' });
        const address = `http://127.0.0.1:${port}`;
        await waitFor('WebKitWebDriver', () => fetch(`${address}/status`).then((r) => r.ok, () => false));
        const driver = await new Builder().usingServer(address).withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: this.settings.browser, args: ['--automation', '--time-zone=UTC'] },
        }).build();
        await driver.manage().setTimeouts({ script: WAIT_MS, pageLoad: WAIT_MS });
        this.versionSeen = (await driver.getCapabilities()).get('browserVersion');
        this.sessions.set(ratio, { driver, server });
        return driver;
    }

    async newContext({ viewport = { width: 1280, height: 720 }, deviceScaleFactor = 1, javaScriptEnabled = true }
        = {}) {
        if (!javaScriptEnabled) {
            throw new Error('MiniBrowser\'s JavaScript cannot be switched off through WebKitWebDriver');
        }
        // One window a density: a new context takes it over from the last.
        return new Context(await this.session(deviceScaleFactor), viewport);
    }

    async close() {
        for (const { driver, server } of this.sessions.values()) {
            await driver.quit().catch(() => {});
            server.kill();
        }
        this.sessions.clear();
        this.xvfb.server.kill();
    }
}

export async function launch(settings) {
    const xvfb = await startXvfb(settings.xvfb);
    const browser = new Browser(settings, xvfb);
    // A suite that stops short leaves no X server, driver or browser behind it.
    process.once('exit', () => {
        for (const { server } of browser.sessions.values()) {
            server.kill();
        }
        xvfb.server.kill();
    });
    return browser;
}
