// The test build's window onto the page, for the browser tests alone: the game's state, a failure on demand, and a
// comparison of the canvas with a fresh paint of the whole scene.
(function () {
    'use strict';
    // The page decodes each copy of a picture once: how many it has decoded so far, of how many it holds.
    let decodedCopies = 0;
    const { first, later } = JSON.parse(document.getElementById('immagini').textContent).copies;
    const copiesInPage = first.length + later.length;
    const decode = window.createImageBitmap;
    window.createImageBitmap = (...settings) => decode(...settings).then((picture) => {
        ++decodedCopies;
        return picture;
    });
    const create = window.createContalino;
    window.createContalino = (settings) => create(settings).then((game) => {
        const canvas = document.getElementById('scena');
        const pixels = () => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        window.contalinoTest = {
            state: () => JSON.parse(game.UTF8ToString(game._contalino_testState())),
            breakGenerator: () => game._contalino_testBreakGenerator(),
            // How many copies the page has decoded, and how many it holds: of the smallest scale, and in all.
            copiesDecoded: () => decodedCopies,
            copiesHeld: () => ({ first: first.length, all: copiesInPage }),
            // How many device pixels of the canvas a fresh paint of the whole scene changes.
            pixelsStale: () => {
                if (!canvas.isConnected) {
                    return 0;
                }
                const before = pixels();
                window.dispatchEvent(new Event('resize'));
                const after = pixels();
                let stale = 0;
                for (let i = 0; i < before.length; i += 4) {
                    if (before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2]) {
                        if (stale < 5) {
                            const p = i / 4;
                            console.log(`stale ${p % canvas.width},${Math.floor(p / canvas.width)} of ${canvas.width}x${canvas.height}: ${before.slice(i, i + 3)} -> ${after.slice(i, i + 3)}`);
                        }
                        ++stale;
                    }
                }
                return stale;
            },
        };
        return game;
    });
}());
