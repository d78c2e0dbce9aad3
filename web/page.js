// The page around the game: it readies the pictures and the font, sizes the canvas to the page, hands the game the
// pointer, the keys and the focus, and carries out what the game decides: each drawing step, the cursor, the tooltip,
// the title, the buttons that assistive technology sees, the focus, the announcements, the end. It decides nothing
// of the game itself.
(function () {
    'use strict';

    // The platform's colours that the game's drawing names, as Qt gives them to the desktop game by default.
    const PLATFORM = {
        buttonFace: '#efefef',
        buttonText: '#000000',
        // The greyed text, darkened as the desktop game darkens it to stay legible on the sand.
        greyedText: '#7f7f7f',
    };
    // The faces that the game's labels name, as the page holds them: its own metric twin of Arial, and the system's
    // plain face should the page's own fail to load.
    const FACES = { Arial: '"Contalino Sans", sans-serif' };
    // The codes the game's records are written in (web/PageCodes.h).
    const CODES = JSON.parse(document.getElementById('codici').textContent);
    const STEP = CODES.StepField;
    const KIND = CODES.StepKind;
    const STYLE = CODES.TextStyle;
    const TONE = CODES.TextTone;
    const ALIGN = CODES.TextAlign;
    const BUTTON = CODES.ButtonField;
    const KEY = CODES.PageKey;
    // How the canvas places a text across its anchor, by the game's alignment.
    const CANVAS_ALIGN = { [ALIGN.Left]: 'left', [ALIGN.Right]: 'right', [ALIGN.Center]: 'center' };
    const TOOLTIP_DELAY_MS = 700; // the usual delay before a tooltip shows
    const TOOLTIP_BELOW = { x: 4, y: 22 }; // from the pointer, below the cursor's picture
    const TOOLTIP_GAP_ABOVE = 4; // from the pointer, where there is no room below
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
    const buttonLayer = document.getElementById('pulsanti');
    const announcement = document.getElementById('annuncio');
    const tooltip = document.getElementById('fumetto');
    const notice = document.getElementById('avviso');
    const art = JSON.parse(document.getElementById('immagini').textContent);
    // The page holds the copies of the smallest scale before its scripts, whole as they run, and the others at its
    // end, whole once the browser has read the page.
    const firstCopies = new Set(art.copies.first);
    // Each copy's file and scale, as the page's builder lists them: the page names no file itself.
    const copyFiles = new Map(art.drawn.map(([name, w, h, scale, file]) => [`${name} ${w}x${h} ${scale}`, file]));
    const copyScales = new Map(art.drawn.map(([, , , scale, file]) => [file, scale]));
    const pageRead = new Promise((resolve) => {
        document.addEventListener('DOMContentLoaded', () => resolve(), { once: true });
    });

    let game = null; // the game's WebAssembly module, once it runs
    let context = null;
    let client = { width: 0, height: 0 }; // the scene's client area, in its pixels
    let sceneRatio = 1; // the canvas's device pixels to one scene pixel
    let canvasBox = null; // where the canvas lies on the page, in its pixels, once read after a layout
    let screenRatio = 1; // the screen's device pixels to one of the page's pixels
    let over = false; // the game has ended, or failed
    let playing = false; // the first frame is on the page
    let pressedPointer = null; // the pointer whose press the game holds
    let pointerAt = { x: 0, y: 0 }; // where the pointer was last seen, in the page's pixels
    let tooltipTimer = 0;
    let cursorShown = '';
    const buttons = new Map(); // an element's place in the scene -> its button
    let followingFocus = false; // the page itself is moving the browser's focus as the game asked

    // The pictures: each copy decoded once, from the page's own bytes, by the browser.
    const decoded = new Map(); // file -> decoded picture
    const decoding = new Map(); // file -> its promise
    const rescaled = new Map(); // file and device size -> a copy scaled once for an odd ratio
    const cursors = new Map(); // the cursor's copy -> its style
    const ascents = new Map(); // a font -> its ascent, in the scene's pixels
    const scalesDrawn = new Set(); // the scales of the copies the game has drawn

    // Carries out one drawing step, its record's fields named as the game's codes name them.
    function drawStep(record, text) {
        const clip = deviceRect(record[STEP.ClipLeft], record[STEP.ClipTop], record[STEP.ClipWidth],
            record[STEP.ClipHeight]);
        const box = [record[STEP.Left], record[STEP.Top], record[STEP.Width], record[STEP.Height]];
        const color = [record[STEP.Red], record[STEP.Green], record[STEP.Blue]];
        switch (record[STEP.Kind]) {
        case KIND.FaceFill:
            painter.fill(clip, box, PLATFORM.buttonFace);
            break;
        case KIND.SolidFill:
            painter.fill(clip, box, rgb(color));
            break;
        case KIND.Picture:
            painter.picture(clip, text(record[STEP.Text], record[STEP.TextLength]), box, record[STEP.Size]);
            break;
        case KIND.Line:
            painter.line(clip, box, record[STEP.Size], rgb(color));
            break;
        case KIND.Text:
            painter.text(clip, text(record[STEP.Text], record[STEP.TextLength]), box, {
                face: text(record[STEP.Face], record[STEP.FaceLength]),
                size: record[STEP.Size],
                style: record[STEP.Style],
                align: record[STEP.Alignment],
                color: record[STEP.Tone] === TONE.Greyed ? PLATFORM.greyedText
                    : record[STEP.Tone] === TONE.Own ? rgb(color) : PLATFORM.buttonText,
            });
            break;
        default:
            throw new Error(`unknown drawing step ${record[STEP.Kind]}`);
        }
    }

    // ---- What the game calls ----

    const page = {
        // A paint's records, fields words each, drawn in order.
        draw(records, fields, text) {
            for (let at = 0; at < records.length; at += fields) {
                drawStep(records.subarray(at, at + fields), text);
            }
        },

        pictureSize(name) {
            const facts = art.pictures[name];
            return facts ? facts.size : [0, 0];
        },

        setTitle(title) {
            // A page's title folds runs of blanks into one; no-break spaces keep every blank of the caption.
            document.title = title.replace(/ /g, '\u00a0');
        },

        nameScene(name) {
            canvas.setAttribute('aria-label', name);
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

        setButtons(records, fields, text) {
            const states = [];
            for (let at = 0; at < records.length; at += fields) {
                states.push({
                    place: records[at + BUTTON.Place],
                    name: text(records[at + BUTTON.Name], records[at + BUTTON.NameLength]),
                    disabled: records[at + BUTTON.Enabled] === 0,
                    rect: [BUTTON.Left, BUTTON.Top, BUTTON.Width, BUTTON.Height]
                        .map((field) => records[at + field]).join(' '),
                });
            }
            showButtons(states);
        },

        moveFocus(place) {
            focusButton(place);
        },

        announce(text) {
            // The same words twice in a row are a change all the same: a no-break space tells them apart.
            announcement.textContent = announcement.textContent === text ? `${text}\u00a0` : text;
        },

        gameEnded() {
            endWith(WORDS.ended, true);
        },

        gameFailed(message) {
            endWith(playing ? WORDS.failed : WORDS.notStarted, false, message);
        },
    };

    // ---- What assistive technology sees ----

    function showButtons(states) {
        for (const { place, name, disabled, rect } of states) {
            let button = buttons.get(place);
            if (!button) {
                button = document.createElement('button');
                button.type = 'button';
                button.dataset.place = String(place);
                button.addEventListener('focus', () => onButtonFocus(place));
                button.addEventListener('click', () => onButtonAction(place));
                buttonLayer.appendChild(button);
                buttons.set(place, button);
            }
            // Only what changed is written: every write has the browser lay the page out again.
            if (button.getAttribute('aria-label') !== name) {
                button.setAttribute('aria-label', name);
            }
            if (button.disabled !== disabled) {
                button.disabled = disabled;
            }
            if (button.dataset.rect !== rect) {
                button.dataset.rect = rect;
                placeButton(button);
            }
        }
    }

    function focusButton(place) {
        const button = buttons.get(place);
        followingFocus = true;
        try {
            if (button) {
                if (document.activeElement !== button) {
                    button.focus({ preventScroll: true });
                }
            } else if (buttonLayer.contains(document.activeElement)) {
                document.activeElement.blur();
            }
        } finally {
            followingFocus = false;
        }
    }

    // ---- Drawing ----

    function rgb([red, green, blue]) {
        return `rgb(${red}, ${green}, ${blue})`;
    }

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

    // Where two rectangles of device pixels overlap; null where they do not.
    function overlap(a, b) {
        const left = Math.max(a.left, b.left);
        const top = Math.max(a.top, b.top);
        const right = Math.min(a.left + a.width, b.left + b.width);
        const bottom = Math.min(a.top + a.height, b.top + b.height);
        return right > left && bottom > top ? { left, top, width: right - left, height: bottom - top } : null;
    }

    // Only text and slanted lines are cut by a clip of the context; everything else is drawn on whole device pixels,
    // so the part of it within the step's clip is drawn alone, with the same pixels and none of the cost of saving
    // the context and clipping it for every step.
    function clipTo(clip) {
        context.save();
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.beginPath();
        context.rect(clip.left, clip.top, clip.width, clip.height);
        context.clip();
    }

    let fontSet = null; // the font the context holds, until the canvas is sized again

    function fillWithin(clip, area, color) {
        const part = overlap(clip, area);
        if (part) {
            context.setTransform(1, 0, 0, 1, 0, 0);
            context.fillStyle = color;
            context.fillRect(part.left, part.top, part.width, part.height);
        }
    }

    // Carries out the game's drawing steps on the canvas; the clip comes in device pixels, the rest in the scene's.
    const canvasPainter = {
        fill(clip, [x, y, w, h], color) {
            fillWithin(clip, deviceRect(x, y, w, h), color);
        },

        picture(clip, name, [x, y, w, h], scale) {
            const file = copyFile(name, w, h, scale);
            const picture = decoded.get(file);
            if (!picture) {
                // Not decoded yet: the whole scene is painted again once it is.
                readyCopies([file]).then(paintAll, fail);
                return;
            }
            const target = deviceRect(x, y, w, h);
            const part = overlap(clip, target);
            if (!part) {
                return;
            }
            // Pixel for pixel: the copy drawn for exactly these device pixels, or one scaled once for them.
            const exact = picture.width === target.width && picture.height === target.height
                ? picture : rescale(file, name, picture, target.width, target.height);
            context.setTransform(1, 0, 0, 1, 0, 0);
            context.imageSmoothingEnabled = false;
            context.drawImage(exact, part.left - target.left, part.top - target.top, part.width, part.height,
                part.left, part.top, part.width, part.height);
        },

        line(clip, [x1, y1, x2, y2], width, color) {
            if (x1 === x2 || y1 === y2) {
                // Level or upright, as every line of the number line is: the pen's square on whole device pixels,
                // as crisp at any ratio as the desktop draws it at ratios 1 and 2.
                const half = width / 2;
                const pen = x1 === x2
                    ? deviceRect(x1 - half, Math.min(y1, y2), width, Math.abs(y2 - y1))
                    : deviceRect(Math.min(x1, x2), y1 - half, Math.abs(x2 - x1), width);
                fillWithin(clip, pen, color);
                return;
            }
            clipTo(clip);
            context.setTransform(sceneRatio, 0, 0, sceneRatio, 0, 0);
            context.strokeStyle = color;
            context.lineWidth = width;
            context.lineCap = 'butt';
            context.beginPath();
            context.moveTo(x1, y1);
            context.lineTo(x2, y2);
            context.stroke();
            context.restore();
        },

        text(clip, caption, [x, y, w, h], font) {
            // Cut off at the label's own edges too, within the step's clip.
            const within = overlap(clip, deviceRect(x, y, w, h));
            if (!within) {
                return;
            }
            // The font is set outside the clip's saved state, and only when it changes: the context reads it anew
            // each time it is set.
            const shape = fontOf(font.face, font.size, font.style);
            if (fontSet !== shape) {
                context.font = shape;
                fontSet = shape;
            }
            clipTo(within);
            context.setTransform(sceneRatio, 0, 0, sceneRatio, 0, 0);
            context.fillStyle = font.color;
            context.textAlign = CANVAS_ALIGN[font.align];
            context.textBaseline = 'alphabetic';
            const anchor = font.align === ALIGN.Left ? x : font.align === ALIGN.Right ? x + w : x + w / 2;
            // The text starts at the box's top edge: its baseline one ascent below, the same for every caption
            // in the font.
            const ascent = ascentOf(shape, caption);
            const baseline = y + Math.round(ascent);
            context.fillText(caption, anchor, baseline);
            if (font.style & (STYLE.Underline | STYLE.Strikeout)) {
                const metrics = context.measureText(caption);
                const left = anchor - (font.align === ALIGN.Left ? 0
                    : font.align === ALIGN.Right ? metrics.width : metrics.width / 2);
                const thickness = Math.max(1, Math.round(font.size / 14));
                if (font.style & STYLE.Underline) {
                    context.fillRect(left, baseline + thickness, metrics.width, thickness);
                }
                if (font.style & STYLE.Strikeout) {
                    context.fillRect(left, baseline - Math.round(ascent / 3), metrics.width, thickness);
                }
            }
            context.restore();
        },
    };

    // Draws nothing: it only notes the copies a paint would draw.
    function copyCollector() {
        const files = new Set();
        return {
            files,
            fill() {},
            line() {},
            text() {},
            picture(clip, name, [, , w, h], scale) {
                files.add(copyFile(name, w, h, scale));
                scalesDrawn.add(scale);
            },
        };
    }

    let painter = canvasPainter;

    // The font's ascent, measured once, with the context's font set to it.
    function ascentOf(font, caption) {
        if (!ascents.has(font)) {
            ascents.set(font, context.measureText(caption).fontBoundingBoxAscent);
        }
        return ascents.get(font);
    }

    function fontOf(face, size, style) {
        const italic = style & STYLE.Italic ? 'italic ' : '';
        const bold = style & STYLE.Bold ? 'bold ' : '';
        return `${italic}${bold}${size}px ${FACES[face] || JSON.stringify(face)}`;
    }

    // The file of a picture's copy drawn for a size at a scale.
    function copyFile(name, width, height, scale) {
        const file = copyFiles.get(`${name} ${width}x${height} ${scale}`);
        if (!file) {
            throw new Error(`the page holds no copy of ${name} at ${width} x ${height}, scale ${scale}`);
        }
        return file;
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
        // Kept in memory rather than on the graphics card: WebKit draws a card's copy a level off where only a part
        // of it is drawn again, and a keyed copy is read back at once anyway.
        const drawing = copy.getContext('2d', { willReadFrequently: true });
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

    // Bytes that the page holds in base64, in the pieces of its elements that match the selector. Where the browser
    // has its own decoder each piece is decoded straight into the bytes: many times quicker than a loop on a slow
    // tablet, and no joined text is left behind for the garbage collector.
    function heldBytes(selector) {
        const pieces = Array.from(document.querySelectorAll(selector), (piece) => piece.textContent);
        if (typeof Uint8Array.prototype.setFromBase64 === 'function') {
            const padding = (text) => (text.endsWith('==') ? 2 : text.endsWith('=') ? 1 : 0);
            const size = pieces.reduce((sum, text) => sum + (text.length / 4) * 3 - padding(text), 0);
            const bytes = new Uint8Array(size);
            let at = 0;
            for (const text of pieces) {
                at += bytes.subarray(at).setFromBase64(text).written;
            }
            return bytes;
        }
        const binary = atob(pieces.join(''));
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
            const blob = new Blob([bytes], { type: art.types[file] });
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

    // The scale a copy's file was drawn at.
    function scaleOf(file) {
        return copyScales.get(file);
    }

    // Every other copy the rounds may draw at the scales the game draws now, made ready one at a time, each in a task
    // of its own, so that no click waits long behind them; then those of the smallest scale, which a page made
    // smaller (a tablet's split screen) draws on any screen. The sharper copies wait for a screen that needs them: a
    // plain screen never holds copies it cannot show.
    function readyTheRest() {
        const waiting = art.copies.first.concat(art.copies.later).filter((file) => !decoding.has(file));
        const rest = waiting.filter((file) => scalesDrawn.has(scaleOf(file)))
            .concat(waiting.filter((file) => !scalesDrawn.has(scaleOf(file)) && firstCopies.has(file)));
        const next = () => {
            const file = rest.shift();
            if (file === undefined || over) {
                return;
            }
            decode(file).then(() => window.setTimeout(next, 0), fail);
        };
        window.setTimeout(next, 0);
    }

    // The copies that painting the whole scene now would draw.
    function copiesNeeded(scene = sceneRatio, screen = screenRatio) {
        const collector = copyCollector();
        painter = collector;
        try {
            game._contalino_paint(scene, screen);
            return collector.files;
        } finally {
            painter = canvasPainter;
        }
    }

    function paintAll() {
        if (over || !game) {
            return;
        }
        context.setTransform(1, 0, 0, 1, 0, 0);
        game._contalino_paint(sceneRatio, screenRatio);
    }

    // ---- The page's size ----

    // The scene fills the page keeping its proportions, on whole device pixels, centred on the dark background.
    function shapeNow() {
        const pageWidth = document.documentElement.clientWidth;
        const pageHeight = document.documentElement.clientHeight;
        const screen = window.devicePixelRatio || 1;
        const fit = Math.min(pageWidth / client.width, pageHeight / client.height) * screen;
        const deviceWidth = Math.max(1, Math.floor(client.width * fit));
        const deviceHeight = Math.max(1, Math.floor(client.height * fit));
        const scene = Math.min(deviceWidth / client.width, deviceHeight / client.height);
        const width = Math.round(client.width * scene);
        const height = Math.round(client.height * scene);
        return {
            screenRatio: screen,
            sceneRatio: scene,
            width,
            height,
            left: Math.floor((pageWidth * screen - width) / 2),
            top: Math.floor((pageHeight * screen - height) / 2),
        };
    }

    function layOut() {
        const shape = shapeNow();
        screenRatio = shape.screenRatio;
        sceneRatio = shape.sceneRatio;
        canvas.width = shape.width;
        canvas.height = shape.height;
        fontSet = null; // sized again, the canvas has lost its font
        canvas.style.width = `${canvas.width / screenRatio}px`;
        canvas.style.height = `${canvas.height / screenRatio}px`;
        canvas.style.left = `${shape.left / screenRatio}px`;
        canvas.style.top = `${shape.top / screenRatio}px`;
        canvasBox = null;
        placeButtons();
    }

    // The buttons lie over the elements they stand for, in the page's own pixels.
    function placeButtons() {
        buttonLayer.style.left = canvas.style.left;
        buttonLayer.style.top = canvas.style.top;
        buttonLayer.style.width = canvas.style.width;
        buttonLayer.style.height = canvas.style.height;
        for (const button of buttons.values()) {
            placeButton(button);
        }
    }

    function placeButton(button) {
        const perScenePixel = canvas.width / screenRatio / (client.width || 1);
        const [x, y, w, h] = button.dataset.rect.split(' ').map(Number);
        button.style.left = `${x * perScenePixel}px`;
        button.style.top = `${y * perScenePixel}px`;
        button.style.width = `${w * perScenePixel}px`;
        button.style.height = `${h * perScenePixel}px`;
    }

    // The page laid out again for its new size or screen. On a screen that wants copies not yet made ready, the
    // scene keeps its last frame until they are, rather than showing itself without them.
    function relayOut() {
        if (over || !game) {
            return;
        }
        const shape = shapeNow();
        const needed = copiesNeeded(shape.sceneRatio, shape.screenRatio);
        const show = () => {
            if (!over) {
                layOut();
                paintAll();
            }
        };
        cursorShown = '';
        if (Array.from(needed).every((file) => decoded.has(file))) {
            show();
            return;
        }
        // Meanwhile the game goes on drawing for the canvas as it is.
        copiesNeeded();
        readyCopies(needed).then(() => {
            show();
            readyTheRest();
        }, fail);
    }

    // ---- The pointer ----

    // The scene pixel under a pointer event (outside the canvas it lies outside the scene, and hits nothing).
    function scenePixel(event) {
        // Read once after each layout of the page: a read asks the browser to lay out at once whatever changed.
        canvasBox ??= canvas.getBoundingClientRect();
        const box = canvasBox;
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

    // ---- Keys, focus and assistive technology ----

    // The game's code for a key, by the name the browser gives it; keys held with Ctrl, Alt or the command key are
    // the browser's own.
    function keyCode(event) {
        if (event.ctrlKey || event.altKey || event.metaKey) {
            return KEY.Other;
        }
        switch (event.key) {
        case 'Tab':
            return event.shiftKey ? KEY.BackTab : KEY.Tab;
        case 'ArrowLeft':
            return KEY.Left;
        case 'ArrowRight':
            return KEY.Right;
        case 'Enter':
            return KEY.Enter;
        case ' ':
        case 'Spacebar':
            return KEY.Space;
        default:
            return KEY.Other;
        }
    }

    function onKeyDown(event) {
        if (over) {
            return;
        }
        if (game._contalino_key(keyCode(event))) {
            // The game's own: the browser neither moves its focus nor clicks a button nor scrolls.
            event.preventDefault();
        }
    }

    function onKeyUp(event) {
        // A button clicks itself as the space bar comes up; the game has had that key already.
        if (keyCode(event) === KEY.Space || keyCode(event) === KEY.Enter) {
            event.preventDefault();
        }
    }

    function onButtonFocus(place) {
        if (!followingFocus && !over) {
                game._contalino_focusOn(place);
        }
    }

    // Assistive technology acted on a button (the pointer never reaches them: it goes to the scene beneath).
    function onButtonAction(place) {
        if (!over) {
                game._contalino_activate(place);
        }
    }

    function cursorOf(name, scale) {
        const file = copyFile(name, ...art.pictures[name].size, scale);
        if (!cursors.has(file)) {
            cursors.set(file, cursorFrom(name, file, scale));
        }
        return cursors.get(file);
    }

    // The cursor's style, made once for each copy: its picture as the page holds it, and its hotspot.
    function cursorFrom(name, file, scale) {
        const pieces = document.querySelectorAll(`script[data-copy="${file}"]`);
        const held = Array.from(pieces, (piece) => piece.textContent).join('');
        const address = `url("data:${art.types[file]};base64,${held}")`;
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
        let left = pointerAt.x + TOOLTIP_BELOW.x;
        let top = pointerAt.y + TOOLTIP_BELOW.y;
        left = Math.max(0, Math.min(left, pageWidth - width));
        if (top + height > pageHeight) {
            top = Math.max(0, pointerAt.y - height - TOOLTIP_GAP_ABOVE);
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
        buttonLayer.remove();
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
        // A font that cannot be loaded leaves the system's sans-serif face to the labels: the game plays on.
        const fontReady = document.fonts && document.fonts.load
            ? document.fonts.load(`bold 16px ${FACES.Arial}`).catch((error) => {
                console.warn(`Contalino: the labels' font did not load (${error}), drawn in sans-serif`);
            }) : Promise.resolve();
        // The game's WebAssembly, handed over as bytes: nothing is fetched, not even from the page itself.
        createContalino({ page, wasmBinary: heldBytes('script[data-webassembly]') }).then((module) => {
            game = module;
            context = canvas.getContext('2d', { alpha: false });
            game._contalino_start();
            if (over) {
                return null;
            }
            client = { width: game._contalino_clientWidth(), height: game._contalino_clientHeight() };
            layOut();
            const need = copiesNeeded();
            // The copies this first frame shows, and no others: on a dense screen the plain copies would only keep
            // the sharper ones waiting; the rest once it is out.
            return Promise.all([readyCopies(need), fontReady]).then(() => {
                paintAll();
                canvas.hidden = false;
                playing = true;
                game._contalino_showButtons();
                listen();
                keepOffline();
                readyTheRest();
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
        document.addEventListener('keydown', onKeyDown);
        document.addEventListener('keyup', onKeyUp);
        // A press on the scene leaves the browser's focus where the game's is: on the button it was on.
        for (const type of ['mousedown', 'contextmenu', 'dblclick', 'selectstart', 'dragstart']) {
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
