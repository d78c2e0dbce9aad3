// The page around the game: it readies the pictures and the font, sizes the canvas to the page, hands the game the
// pointer, and carries out what the game decides: each drawing step, the cursor, the tooltip, the title, the end.
// It decides nothing of the game itself.
(function () {
    'use strict';

    // The platform's colours that the game's drawing names, as the desktop game's toolkit gives them by default.
    const PLATFORM = {
        buttonFace: '#efefef',
        buttonText: '#000000',
        // The greyed text, darkened as the desktop game darkens it to stay legible on the sand.
        greyedText: '#7f7f7f',
    };
    // The faces that the game's labels name, as the page holds them: its own metric twin of Arial, and the system's
    // plain face should the page's own fail to load.
    const FACES = { Arial: '"Contalino Sans", sans-serif' };
    const TEXT_STYLE = { bold: 1, italic: 2, underline: 4, strikeout: 8 };
    const TEXT_ALIGN = ['left', 'right', 'center'];
    const TEXT_TONE = { buttonText: 0, own: 1, greyed: 2 };
    const TOOLTIP_DELAY_MS = 700; // the usual delay before a tooltip shows
    const TOOLTIP_OFFSET = { x: 4, y: 22 }; // from the pointer, below the cursor's picture
    const PRIMARY_BUTTON = 0;
    const OPAQUE = 255;
    const WORDS = {
        ended: 'Il gioco è finito. Ciao!',
        again: 'Gioca ancora',
        failed: 'Il gioco si è fermato per un errore.',
        noWebAssembly: 'Questo browser non può far funzionare il gioco. Serve un browser più recente.',
        notStarted: 'Il gioco non è riuscito a partire.',
    };

    const canvas = document.getElementById('scena');
    const tooltip = document.getElementById('fumetto');
    const notice = document.getElementById('avviso');
    const art = JSON.parse(document.getElementById('immagini').textContent);
    // The page holds the copies of the smallest scale before its scripts, whole as they run, and the others at its
    // end, whole once the browser has read the page.
    const firstCopies = new Set(art.copies.first);
    const pageRead = new Promise((resolve) => {
        document.addEventListener('DOMContentLoaded', () => resolve(), { once: true });
    });

    let game = null; // the game's WebAssembly module, once it runs
    let context = null;
    let client = { width: 0, height: 0 }; // the scene's client area, in its pixels
    let sceneRatio = 1; // the canvas's device pixels to one scene pixel
    let screenRatio = 1; // the screen's device pixels to one of the page's pixels
    let over = false; // the game has ended, or failed
    let playing = false; // the first frame is on the page
    let pressedPointer = null; // the pointer whose press the game holds
    let pointerAt = { x: 0, y: 0 }; // where the pointer was last seen, in the page's pixels
    let tooltipTimer = 0;
    let cursorShown = '';

    // The pictures: each copy decoded once, from the page's own bytes, by the browser.
    const decoded = new Map(); // file -> decoded picture
    const decoding = new Map(); // file -> its promise
    const rescaled = new Map(); // file and device size -> a copy scaled once for an odd ratio
    let collecting = null; // while the page finds out which copies a paint needs: the set of their files
    let incomplete = false; // a paint found a copy not yet decoded

    // ---- What the game calls ----

    const page = {
        fillFace(cx, cy, cw, ch) {
            if (collecting) {
                return;
            }
            const area = deviceRect(cx, cy, cw, ch);
            context.fillStyle = PLATFORM.buttonFace;
            context.fillRect(area.left, area.top, area.width, area.height);
        },

        drawPicture(cx, cy, cw, ch, name, x, y, w, h, scale) {
            const file = copyFile(name, w, h, scale);
            if (collecting) {
                collecting.add(file);
                return;
            }
            const picture = decoded.get(file);
            if (!picture) {
                incomplete = true;
                readyCopies([file]).then(paintAll, fail);
                return;
            }
            const target = deviceRect(x, y, w, h);
            clipTo(cx, cy, cw, ch);
            if (picture.width === target.width && picture.height === target.height) {
                // The copy drawn for exactly these device pixels: pixel for pixel.
                context.imageSmoothingEnabled = false;
                context.drawImage(picture, target.left, target.top);
            } else {
                context.drawImage(rescale(file, name, picture, target.width, target.height), target.left, target.top);
            }
            context.restore();
        },

        drawLine(cx, cy, cw, ch, x1, y1, x2, y2, width, red, green, blue) {
            if (collecting) {
                return;
            }
            clipTo(cx, cy, cw, ch);
            const colour = `rgb(${red}, ${green}, ${blue})`;
            if (x1 === x2 || y1 === y2) {
                // Level or upright, as every line of the number line is: the pen's square on whole device pixels,
                // as crisp at any ratio as the desktop draws it at ratios 1 and 2.
                const half = width / 2;
                const pen = x1 === x2
                    ? deviceRect(x1 - half, Math.min(y1, y2), width, Math.abs(y2 - y1))
                    : deviceRect(Math.min(x1, x2), y1 - half, Math.abs(x2 - x1), width);
                context.fillStyle = colour;
                context.fillRect(pen.left, pen.top, pen.width, pen.height);
            } else {
                context.setTransform(sceneRatio, 0, 0, sceneRatio, 0, 0);
                context.strokeStyle = colour;
                context.lineWidth = width;
                context.lineCap = 'butt';
                context.beginPath();
                context.moveTo(x1, y1);
                context.lineTo(x2, y2);
                context.stroke();
            }
            context.restore();
        },

        drawText(cx, cy, cw, ch, text, x, y, w, h, face, size, style, align, tone, red, green, blue) {
            if (collecting) {
                return;
            }
            clipTo(cx, cy, cw, ch);
            // Cut off at the label's own edges too.
            const box = deviceRect(x, y, w, h);
            context.beginPath();
            context.rect(box.left, box.top, box.width, box.height);
            context.clip();
            context.setTransform(sceneRatio, 0, 0, sceneRatio, 0, 0);
            context.font = fontOf(face, size, style);
            context.fillStyle = tone === TEXT_TONE.greyed ? PLATFORM.greyedText
                : tone === TEXT_TONE.own ? `rgb(${red}, ${green}, ${blue})` : PLATFORM.buttonText;
            context.textAlign = TEXT_ALIGN[align];
            context.textBaseline = 'alphabetic';
            const anchor = align === 0 ? x : align === 1 ? x + w : x + w / 2;
            // The text starts at the box's top edge: its baseline one ascent below.
            const metrics = context.measureText(text);
            const baseline = y + Math.round(metrics.fontBoundingBoxAscent);
            context.fillText(text, anchor, baseline);
            if (style & (TEXT_STYLE.underline | TEXT_STYLE.strikeout)) {
                const left = anchor - (align === 0 ? 0 : align === 1 ? metrics.width : metrics.width / 2);
                const thickness = Math.max(1, Math.round(size / 14));
                if (style & TEXT_STYLE.underline) {
                    context.fillRect(left, baseline + thickness, metrics.width, thickness);
                }
                if (style & TEXT_STYLE.strikeout) {
                    context.fillRect(left, baseline - Math.round(metrics.fontBoundingBoxAscent / 3), metrics.width,
                        thickness);
                }
            }
            context.restore();
        },

        pictureSize(name) {
            const facts = art.pictures[name];
            return facts ? facts.size : [0, 0];
        },

        setTitle(title) {
            // A page's title folds runs of blanks into one; no-break spaces keep every blank of the caption.
            document.title = title.replace(/ /g, '\u00a0');
        },

        setCursor(name, scale) {
            const shown = name ? `${name}@${scale}` : '';
            if (shown !== cursorShown) {
                cursorShown = shown;
                canvas.style.cursor = name ? cursorOf(name, scale) : 'crosshair';
            }
        },

        pointerMoved(tip) {
            hideTooltip();
            if (tip) {
                tooltipTimer = window.setTimeout(() => showTooltip(tip), TOOLTIP_DELAY_MS);
            }
        },

        gameEnded() {
            endWith(WORDS.ended, true);
        },

        gameFailed(message) {
            endWith(playing ? WORDS.failed : WORDS.notStarted, false, message);
        },
    };

    // ---- Drawing ----

    // A rectangle of the scene in the canvas's device pixels, each edge on the nearest pixel, so that neighbouring
    // rectangles meet without a gap or an overlap.
    function deviceRect(x, y, w, h) {
        const left = Math.round(x * sceneRatio);
        const top = Math.round(y * sceneRatio);
        return {
            left,
            top,
            width: Math.round((x + w) * sceneRatio) - left,
            height: Math.round((y + h) * sceneRatio) - top,
        };
    }

    function clipTo(cx, cy, cw, ch) {
        const clip = deviceRect(cx, cy, cw, ch);
        context.save();
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.beginPath();
        context.rect(clip.left, clip.top, clip.width, clip.height);
        context.clip();
    }

    function fontOf(face, size, style) {
        const italic = style & TEXT_STYLE.italic ? 'italic ' : '';
        const bold = style & TEXT_STYLE.bold ? 'bold ' : '';
        return `${italic}${bold}${size}px ${FACES[face] || JSON.stringify(face)}`;
    }

    // The file of a picture's copy drawn for a size at a scale, as the pictures' folder names it.
    function copyFile(name, width, height, scale) {
        const facts = art.pictures[name];
        const stored = facts && facts.size[0] === width && facts.size[1] === height;
        return `${scale}x/${name}${stored ? '' : `@${width}x${height}`}.png`;
    }

    // A copy scaled smoothly once for an odd ratio; a keyed picture stays all opaque or all transparent.
    function rescale(file, name, picture, width, height) {
        const key = `${file}:${width}x${height}`;
        let copy = rescaled.get(key);
        if (copy) {
            return copy;
        }
        copy = document.createElement('canvas');
        copy.width = width;
        copy.height = height;
        const drawing = copy.getContext('2d');
        drawing.imageSmoothingEnabled = true;
        drawing.imageSmoothingQuality = 'high';
        drawing.drawImage(picture, 0, 0, width, height);
        if (art.pictures[name].keyed) {
            const pixels = drawing.getImageData(0, 0, width, height);
            const bytes = pixels.data;
            for (let i = 0; i < bytes.length; i += 4) {
                if (bytes[i + 3] >= art.keyThreshold) {
                    bytes[i + 3] = OPAQUE;
                } else {
                    bytes[i] = bytes[i + 1] = bytes[i + 2] = bytes[i + 3] = 0;
                }
            }
            drawing.putImageData(pixels, 0, 0);
        }
        rescaled.set(key, copy);
        return copy;
    }

    // Bytes that the page holds in base64, in the pieces of its elements that match the selector.
    function heldBytes(selector) {
        const binary = atob(Array.from(document.querySelectorAll(selector), (piece) => piece.textContent).join(''));
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) {
            bytes[i] = binary.charCodeAt(i);
        }
        return bytes;
    }

    function decode(file) {
        if (decoding.has(file)) {
            return decoding.get(file);
        }
        const promise = whenRead(file).then(() => {
            const bytes = heldBytes(`script[data-copy="${file}"]`);
            if (bytes.length === 0) {
                throw new Error(`manca l'immagine ${file}`);
            }
            const blob = new Blob([bytes], { type: 'image/png' });
            return window.createImageBitmap ? createImageBitmap(blob, { colorSpaceConversion: 'none' }) : imageOf(blob);
        }).then((picture) => {
            decoded.set(file, picture);
            return picture;
        });
        decoding.set(file, promise);
        return promise;
    }

    function whenRead(file) {
        return document.readyState === 'loading' && !firstCopies.has(file) ? pageRead : Promise.resolve();
    }

    function imageOf(blob) {
        const image = new Image();
        const address = URL.createObjectURL(blob);
        image.src = address;
        return image.decode().then(() => {
            URL.revokeObjectURL(address);
            return image;
        });
    }

    function readyCopies(files) {
        return Promise.all(Array.from(files, decode));
    }

    // The copies that painting the whole scene now would draw.
    function copiesNeeded() {
        collecting = new Set();
        try {
            game._contalino_paint(sceneRatio, screenRatio);
            return collecting;
        } finally {
            collecting = null;
        }
    }

    function paintAll() {
        if (over || !game) {
            return;
        }
        incomplete = false;
        context.setTransform(1, 0, 0, 1, 0, 0);
        game._contalino_paint(sceneRatio, screenRatio);
    }

    // ---- The page's size ----

    // The scene fills the page keeping its proportions, on whole device pixels, centred on the dark background.
    function layOut() {
        const pageWidth = document.documentElement.clientWidth;
        const pageHeight = document.documentElement.clientHeight;
        screenRatio = window.devicePixelRatio || 1;
        const fit = Math.min(pageWidth / client.width, pageHeight / client.height) * screenRatio;
        const deviceWidth = Math.max(1, Math.floor(client.width * fit));
        const deviceHeight = Math.max(1, Math.floor(client.height * fit));
        sceneRatio = Math.min(deviceWidth / client.width, deviceHeight / client.height);
        canvas.width = Math.round(client.width * sceneRatio);
        canvas.height = Math.round(client.height * sceneRatio);
        canvas.style.width = `${canvas.width / screenRatio}px`;
        canvas.style.height = `${canvas.height / screenRatio}px`;
        const deviceLeft = Math.floor((pageWidth * screenRatio - canvas.width) / 2);
        const deviceTop = Math.floor((pageHeight * screenRatio - canvas.height) / 2);
        canvas.style.left = `${deviceLeft / screenRatio}px`;
        canvas.style.top = `${deviceTop / screenRatio}px`;
    }

    function relayOut() {
        if (over || !game) {
            return;
        }
        layOut();
        const needed = copiesNeeded();
        const ready = Array.from(needed).every((file) => decoded.has(file));
        paintAll();
        if (!ready) {
            readyCopies(needed).then(paintAll, fail);
        }
        cursorShown = '';
    }

    // ---- The pointer ----

    // The scene pixel under a pointer event (outside the canvas it lies outside the scene, and hits nothing).
    function scenePixel(event) {
        const box = canvas.getBoundingClientRect();
        const perScenePixel = box.width / client.width;
        return {
            x: Math.floor((event.clientX - box.left) / perScenePixel),
            y: Math.floor((event.clientY - box.top) / perScenePixel),
        };
    }

    function hovers(event) {
        return event.pointerType !== 'touch';
    }

    function onPointerDown(event) {
        event.preventDefault();
        if (!event.isPrimary || event.button !== PRIMARY_BUTTON || pressedPointer !== null || over) {
            return;
        }
        pressedPointer = event.pointerId;
        canvas.setPointerCapture(event.pointerId);
        pointerAt = { x: event.clientX, y: event.clientY };
        const pixel = scenePixel(event);
        if (hovers(event)) {
            game._contalino_hover(pixel.x, pixel.y);
        }
        game._contalino_press(pixel.x, pixel.y);
    }

    function onPointerUp(event) {
        event.preventDefault();
        if (event.pointerId !== pressedPointer || over) {
            return;
        }
        pressedPointer = null;
        pointerAt = { x: event.clientX, y: event.clientY };
        const pixel = scenePixel(event);
        game._contalino_release(pixel.x, pixel.y);
        if (!over && !hovers(event)) {
            // A finger leaves nothing under it to point at.
            game._contalino_leave();
        }
    }

    function onPointerCancel(event) {
        if (event.pointerId === pressedPointer && !over) {
            pressedPointer = null;
            game._contalino_cancel();
            game._contalino_leave();
        }
    }

    function onPointerMove(event) {
        if (over || !hovers(event) || !event.isPrimary) {
            return;
        }
        pointerAt = { x: event.clientX, y: event.clientY };
        const pixel = scenePixel(event);
        game._contalino_hover(pixel.x, pixel.y);
    }

    function onPointerLeave(event) {
        if (!over && hovers(event) && event.pointerId !== pressedPointer) {
            game._contalino_leave();
        }
    }

    function cursorOf(name, scale) {
        const file = copyFile(name, ...art.pictures[name].size, scale);
        const pieces = document.querySelectorAll(`script[data-copy="${file}"]`);
        const address = `url("data:image/png;base64,${Array.from(pieces, (piece) => piece.textContent).join('')}")`;
        const [x, y] = art.pictures[name].hotspot || [0, 0];
        const image = scale === 1 ? address : `image-set(${address} ${scale}x)`;
        return `${image} ${x} ${y}, crosshair`;
    }

    function showTooltip(tip) {
        tooltipTimer = 0;
        tooltip.textContent = tip;
        tooltip.hidden = false;
        const size = tooltip.getBoundingClientRect();
        const width = Math.ceil(size.width);
        const height = Math.ceil(size.height);
        const pageWidth = document.documentElement.clientWidth;
        const pageHeight = document.documentElement.clientHeight;
        let left = pointerAt.x + TOOLTIP_OFFSET.x;
        let top = pointerAt.y + TOOLTIP_OFFSET.y;
        left = Math.max(0, Math.min(left, pageWidth - width));
        if (top + height > pageHeight) {
            top = Math.max(0, pointerAt.y - height - TOOLTIP_OFFSET.x);
        }
        tooltip.style.left = `${left}px`;
        tooltip.style.top = `${top}px`;
    }

    function hideTooltip() {
        if (tooltipTimer) {
            window.clearTimeout(tooltipTimer);
            tooltipTimer = 0;
        }
        tooltip.hidden = true;
    }

    // ---- The end ----

    function endWith(words, playAgain, detail) {
        if (over) {
            return;
        }
        over = true;
        hideTooltip();
        canvas.remove();
        notice.textContent = words;
        if (detail && !playing) {
            // The child sees the sentence alone; the browser's or the compiler's own words go to the console.
            console.error(`Contalino: ${detail}`);
        } else if (detail) {
            const small = document.createElement('small');
            small.textContent = detail;
            notice.appendChild(small);
        }
        if (playAgain) {
            const again = document.createElement('a');
            again.href = window.location.href.split('#')[0];
            again.textContent = WORDS.again;
            const line = document.createElement('small');
            line.appendChild(again);
            notice.appendChild(line);
        }
        notice.hidden = false;
    }

    function fail(error) {
        endWith(playing ? WORDS.failed : WORDS.notStarted, false,
            error && error.message ? error.message : String(error));
    }

    // ---- Start ----

    function start() {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
            endWith(WORDS.noWebAssembly, false);
            return;
        }
        // The copies of the smallest scale, made ready while the game starts: most first frames show some of them.
        readyCopies(art.copies.first).catch(fail);
        // A font that cannot be loaded leaves the system's sans-serif face to the labels: the game plays on.
        const fontReady = document.fonts && document.fonts.load
            ? document.fonts.load(`bold 16px ${FACES.Arial}`).catch((error) => {
                console.warn(`Contalino: the labels' font did not load (${error}), drawn in sans-serif`);
            }) : Promise.resolve();
        // The game's WebAssembly, handed over as bytes: nothing is fetched, not even from the page itself.
        createContalino({ page, wasmBinary: heldBytes('script[data-webassembly]') }).then((module) => {
            game = module;
            client = { width: game._contalino_clientWidth(), height: game._contalino_clientHeight() };
            context = canvas.getContext('2d', { alpha: false });
            layOut();
            game._contalino_start(sceneRatio, screenRatio);
            if (over) {
                return null;
            }
            const need = copiesNeeded();
            return Promise.all([readyCopies(need), fontReady]).then(() => {
                paintAll();
                canvas.hidden = false;
                playing = true;
                listen();
                keepOffline();
                // The other copies, ready before the child needs them: the rounds' pictures, and the other scale's.
                window.setTimeout(() => readyCopies(art.copies.later).catch(fail), 0);
            });
        }).catch(fail);
    }

    function listen() {
        canvas.addEventListener('pointerdown', onPointerDown);
        canvas.addEventListener('pointerup', onPointerUp);
        canvas.addEventListener('pointercancel', onPointerCancel);
        canvas.addEventListener('pointermove', onPointerMove);
        canvas.addEventListener('pointerleave', onPointerLeave);
        canvas.addEventListener('lostpointercapture', onPointerCancel);
        for (const type of ['contextmenu', 'dblclick', 'selectstart', 'dragstart']) {
            document.addEventListener(type, (event) => event.preventDefault());
        }
        // No scrolling or zooming by wheel or by touch; a double tap is two taps.
        document.addEventListener('wheel', (event) => event.preventDefault(), { passive: false });
        document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });
        document.addEventListener('touchend', (event) => event.preventDefault(), { passive: false });
        // Nor by WebKit's own pinch gesture, nor by a long press's callout.
        document.addEventListener('gesturestart', (event) => event.preventDefault());
        window.addEventListener('resize', relayOut);
        // A tablet turned round: some browsers tell of the new orientation before the page is resized.
        if (window.screen && window.screen.orientation) {
            window.screen.orientation.addEventListener('change', relayOut);
        }
        watchScreenRatio();
    }

    // On the school's site the page keeps its own copy offline through the site's worker, which the site's page
    // names; a page opened from a file (or served alone) has none, and registers nothing.
    function keepOffline() {
        const worker = document.querySelector('meta[name="contalino-worker"]');
        if (!worker || !('serviceWorker' in navigator) || !/^https?:$/.test(window.location.protocol)) {
            return;
        }
        navigator.serviceWorker.register(worker.content).catch((error) => {
            console.warn(`Contalino: no offline copy (${error})`);
        });
    }

    // A move to a screen of another density changes the ratio without always resizing the page.
    function watchScreenRatio() {
        const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
        query.addEventListener('change', () => {
            relayOut();
            watchScreenRatio();
        }, { once: true });
    }

    start();
}());
