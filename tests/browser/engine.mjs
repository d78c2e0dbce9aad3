// The one module that knows which browser engine the tests run in: Chromium and Firefox driven by playwright-core,
// WebKit (WebKitGTK's MiniBrowser) through its WebDriver. Every suite asks it for the browser and for what that
// engine cannot do, and reports such a test skipped with the reason; the tests themselves stay the same.
import { existsSync } from 'node:fs';

export const SKIPPED = 77; // ctest's skip code
export const ENGINE = process.env.CONTALINO_BROWSER ?? 'chromium';

const ENGINES = {
    chromium: {
        executables: ['/usr/bin/chromium'],
        // The mean difference that Chromium's text leaves in a label's rectangle against the desktop's, of 255.
        // The worst measured over the frame, rounds and keys suites: 8.42.
        textTolerance: 9,
        lacks: {},
    },
    firefox: {
        executables: ['/usr/bin/firefox-esr'],
        // The worst measured over the frame, rounds and keys suites: 11.76.
        textTolerance: 12,
        lacks: {
            touch: 'playwright-core\'s touch over WebDriver BiDi reaches Firefox as no event at all',
            scriptsOff: 'playwright-core cannot switch Firefox\'s JavaScript off over WebDriver BiDi',
            requests: 'Firefox over WebDriver BiDi reports no request for a page opened from a file',
            pointerOutside: 'WebDriver moves no pointer beyond the page\'s edges',
            cdp: 'the installability report is Chromium\'s own (Page.getInstallabilityErrors over CDP)',
        },
    },
    webkit: {
        executables: ['/usr/bin/WebKitWebDriver', '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
            '/usr/bin/Xvfb'],
        // The worst measured over the same suites: 37.22, the score line's long label at ratio 1, its glyphs up to a
        // pixel off.
        textTolerance: 38,
        lacks: {
            touch: 'WebKitWebDriver sends a touch action as a mouse pointer, never a real touch',
            initScript: 'WebKitWebDriver runs no script before the page\'s own (no preload scripts)',
            scriptsOff: 'MiniBrowser\'s JavaScript cannot be switched off through WebKitWebDriver',
            requests: 'WebKitWebDriver reports none of the page\'s requests',
            cdp: 'the installability report is Chromium\'s own (Page.getInstallabilityErrors over CDP)',
            offline: 'WebKitWebDriver cannot take the browser offline (the tests stop the server instead)',
            pointerOutside: 'WebDriver moves no pointer beyond the page\'s edges',
            narrowPage: 'MiniBrowser\'s window keeps the width of its toolbar, 447 pixels at the least',
        },
    },
};

const engine = ENGINES[ENGINE];
if (!engine) {
    throw new Error(`CONTALINO_BROWSER=${ENGINE}: not one of ${Object.keys(ENGINES).join(', ')}`);
}

// The text's tolerance in this engine.
export const TEXT_TOLERANCE = engine.textTolerance;

// Why this engine cannot do a thing a test needs, or undefined where it can: a test passes it as its skip.
export const lacks = (feature) => engine.lacks[feature];

// Leaves with ctest's skip code and one line when what the tests need is missing (./check installs it all).
export async function needsEngine(missing = []) {
    for (const executable of engine.executables) {
        if (!existsSync(executable)) {
            missing.push(`${ENGINE} (${executable})`);
        }
    }
    let driver = null;
    try {
        driver = ENGINE === 'webkit' ? await import('./webkit.mjs') : await import('playwright-core');
    } catch (error) {
        missing.push(`the driver (npm ci in tests/browser): ${error.message}`);
    }
    if (missing.length > 0) {
        console.log(`skipped: missing ${missing.join(', ')}`);
        process.exit(SKIPPED);
    }
    return driver;
}

// The engine's browser, headless or under its own X server, never reaching for the network on its own; the same
// browser serves every test of a suite.
const CHROMIUM_ARGUMENTS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-features=Translate,MediaRouter'];

export async function launchEngine(missing) {
    const driver = await needsEngine(missing);
    if (ENGINE === 'chromium') {
        return driver.chromium.launch({ executablePath: engine.executables[0], args: CHROMIUM_ARGUMENTS });
    }
    if (ENGINE === 'firefox') {
        return driver.firefox.launch({
            channel: 'moz-firefox', executablePath: engine.executables[0],
            firefoxUserPrefs: {
                'app.update.enabled': false,
                'browser.safebrowsing.malware.enabled': false,
                'browser.safebrowsing.phishing.enabled': false,
                'network.captive-portal-service.enabled': false,
                'network.connectivity-service.enabled': false,
                'datareporting.policy.dataSubmissionEnabled': false,
                'toolkit.telemetry.enabled': false,
            },
        });
    }
    const [webDriver, browser, xvfb] = engine.executables;
    return driver.launch({ driver: webDriver, browser, xvfb });
}

// A context's settings as this engine takes them: Firefox has no mobile mode, WebKit neither touch nor time zone to
// set (its MiniBrowser runs in UTC).
export function contextSettings({ touch, ...settings }) {
    if (ENGINE === 'chromium') {
        return { ...settings, hasTouch: touch, isMobile: touch };
    }
    return ENGINE === 'firefox' ? { ...settings, hasTouch: touch } : settings;
}

// Chromium with a profile of its own in a folder, as one context: a private context's page is never installable.
export async function launchInstallable(folder) {
    const { chromium } = await needsEngine();
    return chromium.launchPersistentContext(folder, {
        executablePath: engine.executables[0], args: CHROMIUM_ARGUMENTS,
    });
}
