// The browser build in headless Chromium, driven by puppeteer-core: at a phone size and a
// tablet size the page reaches the main menu, follows a turn on its side, and a game is
// played by touch taps in 3D and the top view, at the phone size to a checkmate; a game left
// and the page reloaded offers the saved game, which continues; EXPORT PGN hands the file to a
// share sheet or downloads it, COPY PGN and COPY FEN reach the clipboard; a desktop play script
// gives the same lines in the browser as in the headless program; a game continued after a
// restart of the headless program, or a reload of the page, has the move list and PGN of the
// same game without it, and chess.js reads that PGN; at 360x640, 390x844 (a device pixel ratio
// of 3) and 820x1180 every screen is walked by the game's operations and each tap target and
// text measured in CSS pixels (`print touch`) against a finger's floors: 48 px a target, 8 px
// between targets, 14 px a text. Screenshots and the measured
// figures land in --out. Every wait is for a state of the game (a line printed, a screen, a
// selection, a position) with a generous limit, so a loaded machine only makes it slower.
//
// node browser_test.mjs --web DIR --node-modules DIR --out DIR --chromium PATH
//                       --headless-program PATH --script FILE [--figures 1] [--only NAME]
// --figures 1 also measures the frame time with every frame drawn (docs/PERFORMANCE.md).
// Exit 0 when every check passed, 1 on a failure (also when the Chromium given cannot start:
// the build skips this test only where it finds no Chromium).
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
// --only NAME runs one scenario (phone, tablet, floors, native, reload, export, script, search)
// while working on the tests.
const wanted = (name) => !args.only || args.only === name;
for (const key of ['web', 'node-modules', 'out', 'chromium', 'headless-program', 'script']) {
  if (!args[key]) {
    console.error(`browser_test: --${key} is missing`);
    process.exit(2);
  }
}
const requireModule = createRequire(path.join(args['node-modules'], 'x.js'));
const puppeteer = requireModule('puppeteer-core');
// chess.js reads the game's PGN as another program would: a black-box check of what we write.
const { Chess } = requireModule('chess.js');
fs.mkdirSync(args.out, { recursive: true });

let failures = 0;
let retriedTaps = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes++;
    console.log(`  ok   ${what}`);
  } else {
    failures++;
    console.log(`  FAIL ${what}`);
  }
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ----- the page's server and the browser -----

function serve(dir) {
  const server = spawn('python3', [path.join(path.dirname(new URL(import.meta.url).pathname),
    '../../platform/web/serve_web.py'), '--dir', dir, '--port', '0'],
  { env: { ...process.env, CHESSROOM_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d.toString();
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

async function launch(profile) {
  const flags = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: args.chromium, headless: true, args: flags,
    userDataDir: profile, protocolTimeout: 240000 });
}

// ----- one page of the game -----

class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    page.on('console', (m) => this.lines.push(m.text()));
    page.on('pageerror', (e) => this.lines.push(`pageerror: ${e.message}`));
    page.on('framenavigated', (f) => { if (f === page.mainFrame()) this.lines.push(`navigated: ${f.url()}`); });
  }

  async waitForLine(pattern, timeoutMs) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const line = this.lines.find((l) => pattern.test(l));
      if (line) return line;
      await sleep(100);
    }
    return null;
  }

  // One script command in the page: "ok <printed>" or "error <what>".
  async command(line) {
    try {
      return await this.page.evaluate((l) => Module.ccall('chessroom_command', 'string', ['string'], [l]), line);
    } catch (e) {
      return `error the page did not answer (${e.message.split('\n')[0]})`;
    }
  }

  // The page's own lines, for a failure's report.
  dump(label) {
    console.log(`  --- ${label}: the page's console ---`);
    for (const l of this.lines.slice(-40)) console.log(`  | ${l}`);
  }

  async print(what) {
    const answer = await this.command(`print ${what}`);
    return answer.startsWith('ok ') ? answer.slice(3) : null;
  }

  // Waits until the game's frames have stepped `seconds` (a slow machine takes longer).
  async settle(seconds) {
    const start = await this.clock();
    const end = Date.now() + 60000;
    while (Date.now() < end && (await this.clock()) < start + seconds) await sleep(100);
  }

  async holds(condition) {
    return (await this.command(`until ${condition} 0`)) === 'ok ';
  }

  // A line the page prints while the game's frames go on: null when the frames stood still
  // for `stallMs` (however slowly they come on a loaded machine) or after `limitMs`.
  async waitForLineWhileRunning(pattern, stallMs, limitMs) {
    const end = Date.now() + limitMs;
    let clock = -1, changed = Date.now();
    while (Date.now() < end) {
      const line = this.lines.find((l) => pattern.test(l));
      if (line) return line;
      const now = await this.clock();
      if (now !== clock) {
        clock = now;
        changed = Date.now();
      } else if (Date.now() - changed > stallMs) {
        return null;
      }
      await sleep(250);
    }
    return null;
  }

  async waitUntil(condition, timeoutMs) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await this.holds(condition)) return true;
      await sleep(100);
    }
    return false;
  }

  async clock() {
    return Number(((await this.print('realtime')) || 'realtime 0').split(' ')[1]);
  }

  // A square's place on the page once the camera has come to rest there (null: off screen):
  // the same answer over a quarter second of the game's frames, however slow they come.
  async squarePoint(square, what = 'square') {
    let last, since = 0;
    const end = Date.now() + 60000;
    while (Date.now() < end) {
      const line = await this.print(`${what} ${square}`);
      const m = line && /square \S+ ([\d.-]+) ([\d.-]+)/.exec(line);
      const p = m ? { x: Number(m[1]), y: Number(m[2]) } : null;
      const now = await this.clock();
      const unchanged = last !== undefined && (p === null ? last === null
        : last && Math.abs(p.x - last.x) < 0.5 && Math.abs(p.y - last.y) < 0.5);
      if (!unchanged) since = now;
      else if (now - since >= 0.25) return p;
      last = p;
      await sleep(100);
    }
    return last ?? null;
  }

  async tapSquare(square) {
    const p = await this.squarePoint(square, 'tappoint');
    if (!p) return false;
    await this.page.touchscreen.tap(p.x, p.y);
    return true;
  }

  // A move by two taps of the finger; true once the board took it and the game waits for the
  // next one (or is over). Each tap waits for the game to show it took it (the piece selected,
  // the position changed); a tap it did not take (a frame still turning the view) is tried
  // again, and counted.
  async touchMove(from, to, expectOver = false) {
    for (let attempt = 0; attempt < 3; attempt++) {
      if (!(await this.waitUntil('idle', 30000))) return false;
      const before = await this.print('fen');
      const turn = await this.print('turn');
      if (!(await this.tapSquare(from))) return false;
      if (await this.waitForPrint('selected', `selected=${from}`, 20000)) {
        if (!(await this.tapSquare(to))) return false;
        const end = Date.now() + 20000;
        while (Date.now() < end && (await this.print('fen')) === before) await sleep(150);
      }
      if ((await this.print('fen')) !== before) {
        if (expectOver) return this.waitUntil('over', 30000);
        // The move is complete (animated, saved, checked) when the turn has passed.
        const passed = Date.now() + 30000;
        while (Date.now() < passed && (await this.print('turn')) === turn) await sleep(150);
        return (await this.waitUntil('idle', 30000)) && this.waitUntil('waiting', 30000);
      }
      retriedTaps++;
      console.log(`  (the taps ${from}-${to} were not taken; trying again)`);
      await this.settle(0.5);
    }
    return false;
  }

  async waitForPrint(what, expected, timeoutMs) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if ((await this.print(what)) === expected) return true;
      await sleep(100);
    }
    return false;
  }

  async startTwoPlayerGame() {
    const steps = ['call setModeType 1', 'call onClickStartGameBtn'];
    for (const s of steps) if (!(await this.command(s)).startsWith('ok')) return false;
    if (!(await this.waitUntil('screen Help', 30000))) return false;
    await this.command('back');
    return this.waitUntil('screen InGame', 30000);
  }
}

// ----- screenshots and their content -----

// Summary of a PNG: distinct colours, mean and spread of brightness, and mean colours around
// the given points (page pixels), decoded by the browser itself.
async function analyse(browser, png, points = []) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data, pts) => {
      const img = new Image();
      img.src = `data:image/png;base64,${data}`;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const colours = new Set();
      let sum = 0, sq = 0, n = 0;
      for (let i = 0; i < px.length; i += 16) {
        colours.add(((px[i] >> 3) << 10) | ((px[i + 1] >> 3) << 5) | (px[i + 2] >> 3));
        const l = 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
        sum += l; sq += l * l; n++;
      }
      const mean = sum / n;
      const around = pts.map(({ x, y }) => {
        let r = 0, gg = 0, b = 0, k = 0;
        for (let dy = -5; dy <= 5; dy++) {
          for (let dx = -5; dx <= 5; dx++) {
            const xx = Math.round(x) + dx, yy = Math.round(y) + dy;
            if (xx < 0 || yy < 0 || xx >= c.width || yy >= c.height) continue;
            const i = (yy * c.width + xx) * 4;
            r += px[i]; gg += px[i + 1]; b += px[i + 2]; k++;
          }
        }
        return k ? { r: r / k, g: gg / k, b: b / k, luma: (0.299 * r + 0.587 * gg + 0.114 * b) / k } : null;
      });
      return { width: c.width, height: c.height, distinctColours: colours.size, meanLuma: mean,
        lumaStdDev: Math.sqrt(Math.max(0, sq / n - mean * mean)), around };
    }, png.toString('base64'), points);
  } finally {
    await page.close();
  }
}

async function shoot(game, name) {
  const png = await game.page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(args.out, `${name}.png`), png);
  return png;
}

const colourDistance = (a, b) => Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b);

// Neighbouring empty squares on the given ranks differ in tone: the board is where the
// game's camera says it is. Squares off the page (the sides of the 3D board on a narrow
// phone) are left out; answers the share of neighbours that differ, and how many were seen.
async function checkered(browser, game, png, ranks, size) {
  const names = [];
  for (const rank of ranks) for (const file of 'abcdefgh') names.push(`${file}${rank}`);
  const points = [];
  for (const n of names) {
    const p = await game.squarePoint(n);
    points.push(p && p.x >= 6 && p.y >= 6 && p.x < size.width - 6 && p.y < size.height - 6 ? p : null);
  }
  const { around } = await analyse(browser, png, points.map((p) => p || { x: -100, y: -100 }));
  let alternations = 0, pairs = 0;
  for (let i = 0; i < names.length; i++) {
    if (names[i][0] === 'h' || !points[i] || !points[i + 1]) continue;
    pairs++;
    if (Math.abs(around[i].luma - around[i + 1].luma) > 10) alternations++;
  }
  return { share: pairs ? alternations / pairs : 0, pairs };
}

// ----- the scenarios -----

// With fullGame the game goes on by touch in the top view to a checkmate.
async function menuAndTouchGame(browser, url, size, label, fullGame) {
  console.log(`${label}: ${size.width}x${size.height}, touch`);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...size, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  const game = new GamePage(page);
  await page.goto(`${url}index.html`);
  const first = await game.waitForLine(/^timing: first frame at/, 60000);
  const menu = await game.waitForLine(/^timing: main menu at/, 60000);
  check(menu !== null, `${label}: the main menu is reached`);
  const figures = { size: `${size.width}x${size.height}`,
    firstFrameMs: first ? Number(/at (\d+)/.exec(first)[1]) : null,
    mainMenuMs: menu ? Number(/at (\d+)/.exec(menu)[1]) : null };
  if (!menu) {
    console.log(game.lines.join('\n'));
    await context.close();
    return figures;
  }
  await game.settle(2.5);  // the menu's entrance animation
  const menuPng = await shoot(game, `${label}-main-menu`);
  const m = await analyse(browser, menuPng);
  check(m.width === size.width && m.height === size.height, `${label}: the canvas fills the page (${m.width}x${m.height})`);
  check(m.distinctColours > 50 && m.lumaStdDev > 15 && m.meanLuma > 25,
    `${label}: the menu over the room has content (${m.distinctColours} colours, spread ${m.lumaStdDev.toFixed(1)})`);

  // Turned on its side and back: the canvas follows the page and the menu is drawn on it.
  const turned = { width: size.height, height: size.width };
  await page.setViewport({ ...turned, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  await game.settle(1.5);
  const sideways = await analyse(browser, await shoot(game, `${label}-main-menu-landscape`));
  check(sideways.width === turned.width && sideways.distinctColours > 50 && sideways.lumaStdDev > 15,
    `${label}: turned to ${turned.width}x${turned.height}, the menu fills the page (${sideways.distinctColours} colours)`);
  await page.setViewport({ ...size, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  await game.settle(1.5);

  check(await game.startTwoPlayerGame(), `${label}: a two-player game starts`);
  // A mate on the files c to f, which every page shape shows in both views.
  check(await game.touchMove('e2', 'e4'), `${label}: touch e2-e4`);
  check(await game.touchMove('e7', 'e5'), `${label}: touch e7-e5`);
  await game.settle(2);
  const game3d = await shoot(game, `${label}-game-3d`);
  const g3 = await analyse(browser, game3d);
  check(g3.distinctColours > 150, `${label}: the 3D game has content (${g3.distinctColours} colours)`);
  const board3d = await checkered(browser, game, game3d, '36', size);
  check(board3d.pairs >= 6 && board3d.share >= 0.75,
    `${label}: the 3D board is checkered where the camera puts it (${board3d.pairs} neighbours, ${(board3d.share * 100).toFixed(0)} % differ)`);

  // The page in a game with nothing moving: unchanged frames are not drawn again.
  Object.assign(figures, { idle: await frameTimes(game, label, 'idle') });
  // What the page holds in a game: the heap's top is its high-water mark.
  const memory = await game.print('memory');
  const mib = (key) => {
    const found = memory && new RegExp(`${key}=([0-9.]+)`).exec(memory);
    return found ? Number(found[1]) : null;
  };
  figures.memory = { wasmMiB: mib('wasm_mib'), heapTopMiB: mib('heap_top_mib'), inUseMiB: mib('in_use_mib') };
  console.log(`${label}: ${memory}`);

  check((await game.command('call onClickCameraBtn')).startsWith('ok'), `${label}: the camera button answers`);
  await game.settle(2.5);
  const top = await shoot(game, `${label}-top-view`);
  const topBoard = await checkered(browser, game, top, '3456', size);
  check(topBoard.pairs >= 10 && topBoard.share >= 0.75,
    `${label}: the top view shows the flat board (${topBoard.pairs} neighbours, ${(topBoard.share * 100).toFixed(0)} % differ)`);
  // Occupied squares of the first rank stand out from the empty third rank.
  const visible = [];
  for (const f of 'abcdefgh') {
    const a = await game.squarePoint(`${f}1`), b = await game.squarePoint(`${f}3`);
    if (a && b && a.x > 6 && a.x < size.width - 6 && b.x > 6 && b.x < size.width - 6) visible.push(a, b);
  }
  const t = await analyse(browser, top, visible);
  let differing = 0;
  for (let i = 0; i < visible.length; i += 2) if (colourDistance(t.around[i], t.around[i + 1]) > 30) differing++;
  check(visible.length >= 8 && differing >= visible.length / 2 * 0.75,
    `${label}: the top view shows the pieces of the first rank (${differing} of ${visible.length / 2} files on the page)`);

  if (!fullGame) {
    await context.close();
    return figures;
  }
  const moves = [['f1', 'c4'], ['d7', 'd6'], ['d1', 'f3'], ['c7', 'c6']];
  for (const [from, to] of moves) check(await game.touchMove(from, to), `${label}: touch ${from}-${to} in the top view`);
  check(await game.touchMove('f3', 'f7', true), `${label}: touch f3-f7`);
  const over = await game.print('over');
  check(over !== null && /over=true draw=false/.test(over), `${label}: the game ends in checkmate (${over})`);
  const fen = await game.print('fen');
  check(fen !== null && fen.startsWith('rnbqkbnr/pp3Qpp/2pp4/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b'),
    `${label}: the board shows the mate on f7 (${fen})`);
  await game.settle(2.5);
  await shoot(game, `${label}-checkmate`);
  if (failures > 0) game.dump(label);
  await context.close();
  return figures;
}

// ----- what a finger meets: every screen measured in CSS pixels -----

// The floors of a page laid out for touch, in CSS pixels.
const TARGET_FLOOR = 48, TARGET_GAP = 8, TEXT_FLOOR = 14;

// The faults of one `print touch` against the floors (rounded outwards by a pixel a side).
function touchFaults(text) {
  const targets = [], faults = [];
  let smallestTarget = Infinity, smallestText = Infinity, nearest = Infinity;
  for (const line of (text || '').split('\n')) {
    const t = /^target (\S+) (-?\d+) (-?\d+) (\d+) (\d+)$/.exec(line);
    if (t) {
      const box = { name: t[1], x: +t[2], y: +t[3], w: +t[4], h: +t[5] };
      targets.push(box);
      smallestTarget = Math.min(smallestTarget, Math.min(box.w, box.h));
      if (Math.min(box.w, box.h) < TARGET_FLOOR - 1) faults.push(`${box.name} is ${box.w}x${box.h}`);
      continue;
    }
    const x = /^text (\S+) ([\d.]+)$/.exec(line);
    if (x) {
      smallestText = Math.min(smallestText, +x[2]);
      if (+x[2] < TEXT_FLOOR - 0.05) faults.push(`${x[1]} is set at ${x[2]} px`);
    }
  }
  const holds = (a, b) => b.x >= a.x - 1 && b.y >= a.y - 1 && b.x + b.w <= a.x + a.w + 1 && b.y + b.h <= a.y + a.h + 1;
  for (let i = 0; i < targets.length; i++) {
    for (let j = i + 1; j < targets.length; j++) {
      const a = targets[i], b = targets[j];
      if (holds(a, b) || holds(b, a)) continue;
      const gap = Math.max(a.x - (b.x + b.w), b.x - (a.x + a.w), a.y - (b.y + b.h), b.y - (a.y + a.h));
      nearest = Math.min(nearest, gap);
      if (gap < TARGET_GAP - 2) faults.push(`${a.name} and ${b.name} are ${gap} px apart`);
    }
  }
  return { faults, targets: targets.length, smallestTarget, smallestText, nearest };
}

// The tour: how to reach each screen from the one before, by the game's own operations (a
// third entry names a stop on a screen already measured, as the settings' second page).
const TOUCH_TOUR = [
  ['MainMenu', []],
  ['ModeTypeSelect', ['call switchScreen ModeTypeSelect']],
  ['EnterName', ['call setModeType 0', 'call switchScreen EnterName']],
  ['SelectAvatar', ['call goToSelectAvatar 0']],
  ['EnterNameSolo', ['call setModeType 2', 'call switchScreen EnterNameSolo']],
  ['Settings', ['call switchScreen MainMenu', 'call goToSettings']],
  ['Settings', ['click Canvas/AllParent/Settings/BG/ArrowRight'], 'Settings-2'],
  ['Customize', ['call switchScreen MainMenu', 'call goToCustomize']],
  ['Rules', ['call switchScreen MainMenu', 'call switchScreen Rules']],
  ['About', ['call switchScreen About']],
  ['Stats', ['call switchScreen Stats']],
  ['HighScores', ['call switchScreen MainMenu', 'call goToHighScores']],
  ['LoadGame', ['call switchScreen MainMenu', 'call goToLoadGame']],
  ['Help', ['call switchScreen MainMenu', 'call setModeType 1', 'call onClickStartGameBtn']],
  ['InGame', ['back']],
];

async function measureScreen(game, label, name, report) {
  await game.settle(1.5);
  const m = touchFaults(await game.print('touch'));
  report.push({ screen: name, targets: m.targets, smallestTarget: m.smallestTarget,
    smallestText: m.smallestText, nearestGap: m.nearest, faults: m.faults.length });
  const what = `${label}: ${name}: ${m.targets} targets, the smallest ${m.smallestTarget} px, ` +
    `texts from ${m.smallestText} px, targets ${m.nearest === Infinity ? '-' : m.nearest} px apart`;
  check(m.faults.length === 0, `${what}${m.faults.length ? ` (${m.faults.slice(0, 4).join('; ')})` : ''}`);
  await shoot(game, `${label}-${name}`);
}

// Every screen of the game at one page shape and device pixel ratio, by touch.
async function touchFloors(browser, url, size, ratio, label) {
  console.log(`${label}: ${size.width}x${size.height} at a device pixel ratio of ${ratio}, the floors`);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...size, isMobile: true, hasTouch: true, deviceScaleFactor: ratio });
  const game = new GamePage(page);
  await page.goto(`${url}index.html`);
  const report = [];
  if (!check((await game.waitForLine(/^timing: main menu at/, 90000)) !== null, `${label}: the main menu is reached`)) {
    await context.close();
    return report;
  }
  await game.settle(2.5);
  for (const [name, steps, stop = name] of TOUCH_TOUR) {
    for (const step of steps) await game.command(step);
    if (!check(await game.waitUntil(`screen ${name}`, 60000), `${label}: ${stop} is reached`)) break;
    if (name === 'InGame') await game.settle(5);  // the camera's flight to the board
    await measureScreen(game, label, stop, report);
  }
  // The game's screens: the top view with the move strip, the pause menu, a question, the review.
  check((await game.command('call onClickCameraBtn')).startsWith('ok'), `${label}: the view switches`);
  await game.command('call toggleMoveList');
  await measureScreen(game, label, 'InGame-top', report);
  for (const [name, step] of [['Pause', 'back'], ['MessageBox', 'call askQuitGame']]) {
    await game.command(step);
    if (check(await game.waitUntil(`screen ${name}`, 60000), `${label}: ${name} is reached`))
      await measureScreen(game, label, name, report);
  }
  await game.command('back');
  await game.waitUntil('screen Pause', 60000);
  await game.command('call openReview');
  if (check(await game.waitUntil('screen Review', 60000), `${label}: Review is reached`))
    await measureScreen(game, label, 'Review', report);
  // The end of the game: resigned from the pause menu the review returns to.
  await game.command('call closeReview');
  await game.waitUntil('screen Pause', 60000);
  await game.settle(1);
  await game.command('call askResign');
  await game.waitUntil('screen MessageBox', 60000);
  await game.command('call messageBoxOnYes');
  if (check(await game.waitUntil('screen GameOver', 60000), `${label}: GameOver is reached`))
    await measureScreen(game, label, 'GameOver', report);
  if (failures > 0) game.dump(label);
  await context.close();
  return report;
}

// The frame function's time over 5 s, measured inside the page, and the frames it ran.
async function frameTimes(game, label, what) {
  await game.print('frametimes');
  await sleep(5000);
  const line = await game.print('frametimes');
  console.log(`  ${label} ${what}: ${line}`);
  const m = line && /(\d+) frames, median ([\d.]+) ms, p95 ([\d.]+) ms/.exec(line);
  return m ? { framesIn5s: Number(m[1]), medianMs: Number(m[2]), p95Ms: Number(m[3]) } : null;
}

// Every frame drawn (as the desktop's --unthrottled): the frame time of a game on the board.
async function drawnFrameTimes(browser, url, size, label) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...size, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  const game = new GamePage(page);
  await page.goto(`${url}index.html?unthrottled=1`);
  await game.waitForLine(/^timing: main menu at/, 60000);
  let result = null;
  if (await game.startTwoPlayerGame() && await game.touchMove('e2', 'e4') && await game.touchMove('e7', 'e5')) {
    await game.settle(1.5);
    result = await frameTimes(game, label, 'every frame drawn');
  }
  check(result !== null && result.framesIn5s > 0, `${label}: frames are drawn continuously when asked`);
  await context.close();
  return result;
}

async function savedGameSurvivesReload(browser, url) {
  console.log('reload: 390x844, touch');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const size = { width: 390, height: 844 };
  await page.setViewport({ ...size, isMobile: true, hasTouch: true });
  let game = new GamePage(page);
  await page.goto(`${url}index.html`);
  if (!check((await game.waitForLine(/^timing: main menu at/, 60000)) !== null, 'reload: the main menu is reached')) {
    await context.close();
    return;
  }
  check(await game.startTwoPlayerGame(), 'reload: a two-player game starts');
  check(await game.touchMove('e2', 'e4'), 'reload: touch e2-e4');
  check(await game.touchMove('e7', 'e5'), 'reload: touch e7-e5');
  check(await game.touchMove('g1', 'f3'), 'reload: touch g1-f3');
  check(await game.touchMove('b8', 'c6'), 'reload: touch b8-c6');
  let saved = null;
  for (let i = 0; i < 50 && !(saved && saved.endsWith('=1')); i++) {
    saved = await game.print('prefs sgSavedGameExists');
    await sleep(200);
  }
  check(saved !== null && saved.endsWith('=1'), `reload: the game is saved (${saved})`);
  const fenBefore = await game.print('fen');
  const listBefore = await game.print('movelist');
  const pgnBefore = await game.print('pgn');
  // The write to IndexedDB that follows the save.
  await game.settle(0.5);
  const end = Date.now() + 15000;
  while (Date.now() < end && !(await page.evaluate(() => Module.chessroomStore &&
    !Module.chessroomStore.busy && !Module.chessroomStore.again))) await sleep(100);
  await page.reload();
  game = new GamePage(page);
  check((await game.waitForLine(/^timing: main menu at/, 60000)) !== null, 'reload: the main menu is back');
  await game.settle(2.5);
  const continuePath = 'Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn';
  const control = await game.print(`control ${continuePath}`);
  const cm = control && /control \S+ ([\d.]+) ([\d.]+) active=(\w+)/.exec(control);
  check(cm && cm[3] === 'true', `reload: the main menu offers to continue the saved game (${control})`);
  if (cm) await page.touchscreen.tap(Number(cm[1]), Number(cm[2]));
  // A continued game opens with the help screen first (when it is switched on), which a tap
  // anywhere closes.
  const shown = async () => ((await game.print('screen')) || '').replace('screen=', '');
  const shownBy = Date.now() + 40000;
  while (Date.now() < shownBy && !['Help', 'InGame'].includes(await shown())) await sleep(150);
  if ((await shown()) === 'Help') await page.touchscreen.tap(size.width / 2, size.height / 2);
  const opened = await game.waitUntil('screen InGame', 40000);
  check(opened, `reload: a tap on continue opens the game (${await game.print('screen')})`);
  // The position, side to move, castling and en passant, and the whole history before them.
  const fenAfter = await game.print('fen');
  check(fenPosition(fenAfter) === fenPosition(fenBefore), `reload: the game continues where it was left (${fenAfter})`);
  const listAfter = await game.print('movelist');
  check(listAfter !== null && listAfter === listBefore, `reload: the move list is whole (${JSON.stringify(listAfter)})`);
  check(pgnBefore !== null && withoutTimeTag(await game.print('pgn')) === withoutTimeTag(pgnBefore), 'reload: the PGN is the same as before the reload');
  check(await game.touchMove('d2', 'd4'), 'reload: the continued game takes the next move by touch');
  const read = readByChessJs(await game.print('pgn'));
  check(read !== null && read.history.join(' ') === 'e4 e5 Nf3 Nc6 d4' &&
    fenBoard(read.fen) === fenBoard(await game.print('fen')),
  `reload: chess.js reads the PGN to the moves and the position (${read && read.history.join(' ')})`);
  await context.close();
}

// chess.js reads the PGN text: null when it cannot, else its moves (SAN) and position.
function readByChessJs(pgn) {
  try {
    const chess = new Chess();
    chess.loadPgn(pgn);
    return { history: chess.history(), fen: chess.fen() };
  } catch (e) {
    console.log(`  chess.js: ${e.message}`);
    return null;
  }
}

// The position fields of a FEN (placement, side, castling, en passant).
// A kept PGN without its [Time] tag, the moment it was written: two writings of one game agree
// on everything else.
const withoutTimeTag = (pgn) => (pgn || '').replace(/^\[Time "[^"]*"\]\r?$\n?/m, '');
const fenPosition = (fen) => (fen || '').trim().split(/\s+/).slice(0, 4).join(' ');
// Placement, side and castling: chess.js writes an en-passant square only where a pawn can take.
const fenBoard = (fen) => (fen || '').trim().split(/\s+/).slice(0, 3).join(' ');

// The native program: a game continued after a restart prints the move list and PGN of the
// same game played in one run, and chess.js reads that PGN to the same moves and position.
function nativeContinueMatches() {
  console.log('native: a game continued after a restart of the headless program');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'chessroom-native-'));
  const start = 'call setModeType 1\ncall onClickStartGameBtn\nuntil screen Help 5\nback\nuntil screen InGame 5\n';
  const resume = 'wait 1\nclick Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn\n' +
    'until screen Help 5\nback\nuntil screen InGame 5\n';
  const taps = (list) => list.split(' ').map((m) =>
    `tap ${m.slice(0, 2)}\ntap ${m.slice(2, 4)}\nuntil idle 10\nwait 2\n`).join('');
  const before = 'e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f6e4 d2d3 e4c5';
  const after = 'b1c3 d7d6 c1e3 f8e7 d1d2 e8g8 e3c5 d6c5';
  const report = 'print movelist\nprint pgn\nprint fen\n';
  const play = (name, script, prefs, more = []) => {
    const file = path.join(dir, `${name}.txt`);
    fs.writeFileSync(file, script);
    const r = spawnSync(args['headless-program'], ['--headless', '--seed', '3', '--fixed-dt', '0.05',
      '--prefs', path.join(dir, prefs), '--script', file, ...more], { encoding: 'utf8' });
    if (r.status !== 0) console.log(`  ${name}: ${r.error ? r.error.message : r.stderr}`);
    return r.status === 0 ? r.stdout : null;
  };
  const whole = play('whole', start + taps(`${before} ${after}`) + report, 'whole.json');
  const first = play('first', start + taps(before), 'split.json');
  const rest = first === null ? null : play('rest', resume + taps(after) + report, 'split.json');
  check(whole !== null && rest !== null, 'native: both games are played');
  check(whole !== null && rest !== null && withoutTimeTag(rest) === withoutTimeTag(whole), 'native: the continued game prints the move list and PGN of the one played in one run');
  const lines = (whole || '').split('\n');
  const pgn = lines.slice(lines.findIndex((l) => l.startsWith('[Event')), -2).join('\n');
  const fen = lines[lines.length - 2];
  const read = readByChessJs(pgn);
  check(read !== null && read.history.length === 18 && read.history[6] === 'O-O' &&
    fenBoard(read.fen) === fenBoard(fen),
  `native: chess.js reads the PGN to the same 18 moves and position (${read && read.history.join(' ')})`);
  // A game from a position of its own: SetUp, its FEN with its counters, its move numbers.
  const fromFen = play('fen', 'wait 1\nuntil screen InGame 5\n' + taps('a1a7 e8f8 e2e4 f8g8') + 'print pgn\n',
    'fen.json', ['--fen', '4k3/8/8/8/8/8/4P3/R3K3 w Q - 7 31', '--friend']) || '';
  const fenRead = readByChessJs(fromFen);
  check(fromFen.includes('[SetUp "1"]\n[FEN "4k3/8/8/8/8/8/4P3/R3K3 w Q - 7 31"]') &&
    fromFen.includes('31. Ra7 Kf8 32. e4 Kg8') && fenRead !== null && fenRead.history.length === 4,
  `native: a game from a FEN is written with SetUp, its FEN and its move numbers, and chess.js reads it (${fenRead && fenRead.fen})`);
  // Black to move in the FEN: the first move is numbered "31...".
  const blackFirst = play('black', 'wait 1\nuntil screen InGame 5\n' + taps('e8d8 h1h2 d8e8') + 'print pgn\n',
    'black.json', ['--fen', '4k3/8/8/8/8/8/4P3/4K2R b K - 7 31', '--friend']) || '';
  const blackRead = readByChessJs(blackFirst);
  check(blackFirst.includes('31... Kd8 32. Rh2 Ke8') && blackRead !== null &&
    blackRead.history.join(' ') === 'Kd8 Rh2 Ke8',
  `native: a game Black began from a FEN is written in SAN from "31...", and chess.js reads it (${blackRead && blackRead.fen})`);
  fs.rmSync(dir, { recursive: true, force: true });
}

async function scriptMatchesHeadless(browser, url) {
  console.log('script: the desktop play script in the page, 640x360');
  const prefs = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'chessroom-web-')), 'prefs.json');
  const native = spawnSync(args['headless-program'], ['--headless', '--seed', '1', '--prefs', prefs,
    '--script', args.script], { encoding: 'utf8' });
  const expected = native.stdout.split('\n').filter((l) => l.length > 0);
  check(native.status === 0 && expected.length > 0, `script: the headless program plays it (${expected.length} lines)`);
  // Landscape of the headless program's shape (1280x720) at a quarter of its pixels: every
  // frame the script steps is drawn, and the CPU's WebGL draws a small page faster. The taps
  // aim through the game's camera, so they land alike at any size of that shape.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 640, height: 360 });
  const game = new GamePage(page);
  await page.goto(`${url}index.html?script=test-scripts/${path.basename(args.script)}`);
  const end = await game.waitForLineWhileRunning(/^script: (done|failed)/, 60000, 1200000);
  if (!check(end === 'script: done', `script: the page plays it to the end (${end})`)) game.dump('script');
  let at = 0;
  for (const line of game.lines) if (at < expected.length && line === expected[at]) at++;
  check(at === expected.length, `script: its print lines reach the console as in the headless program (${at} of ${expected.length})`);
  await context.close();
  const refused = await browser.createBrowserContext();
  const other = new GamePage(await refused.newPage());
  await other.page.goto(`${url}index.html?script=http://example.invalid/x.txt`);
  check((await other.waitForLine(/only fetched from the page's own origin/, 60000)) !== null,
    'script: a script from another site is refused');
  await refused.close();
}

// EXPORT PGN, COPY PGN and COPY FEN from the pause menu by touch at 390x844, once with a
// share sheet (navigator.share and canShare stubbed as a phone's browser has them) and once
// without (the desktop Chromium's page): the .pgn file goes to the sheet, or is downloaded;
// the copies reach the clipboard (navigator.clipboard stubbed, keeping what it was given).
async function exportInThePage(browser, url) {
  const size = { width: 390, height: 844 };
  for (const withShareSheet of [true, false]) {
    const label = withShareSheet ? 'export (share sheet)' : 'export (download)';
    console.log(`${label}: 390x844, touch`);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ ...size, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
    await page.evaluateOnNewDocument((share) => {
      window.handedOver = { shared: [], copied: [] };
      Object.defineProperty(navigator, 'clipboard', { configurable: true, value: {
        writeText: (text) => { window.handedOver.copied.push(text); return Promise.resolve(); } } });
      if (share) {
        navigator.canShare = (data) => !!(data && data.files && data.files.length === 1);
        navigator.share = async (data) => {
          const f = data.files[0];
          window.handedOver.shared.push({ name: f.name, type: f.type, text: await f.text() });
        };
      }
    }, withShareSheet);
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'chessroom-downloads-'));
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior',
      { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
    const game = new GamePage(page);
    await page.goto(`${url}index.html`);
    if (!check((await game.waitForLine(/^timing: main menu at/, 60000)) !== null, `${label}: the main menu is reached`)) {
      await context.close();
      continue;
    }
    check(await game.startTwoPlayerGame(), `${label}: a two-player game starts`);
    check(await game.touchMove('e2', 'e4'), `${label}: touch e2-e4`);
    check(await game.touchMove('e7', 'e5'), `${label}: touch e7-e5`);
    // A finger on a control, where the page shows it.
    const tapControl = async (controlPath) => {
      const line = await game.print(`control ${controlPath}`);
      const m = line && /control \S+ ([\d.]+) ([\d.]+) active=(\w+)/.exec(line);
      if (!m || m[3] !== 'true') return false;
      await page.touchscreen.tap(Number(m[1]), Number(m[2]));
      return true;
    };
    const pause = 'Canvas/AllParent/Pause/';
    const ok = 'Canvas/AllParent/MessageBox/BG/Buttons/OkBtn';
    check(await tapControl('Canvas/AllParent/InGame/LeftSideBtnsParent/PauseBtn') &&
      await game.waitUntil('screen Pause', 30000), `${label}: the pause button opens the pause menu`);
    await game.settle(1);
    if (withShareSheet) await shoot(game, 'export-pause-menu');
    const pgn = await game.print('pgn');
    check(await tapControl(`${pause}ExportPgnBtn`), `${label}: EXPORT PGN is on the pause menu`);
    if (withShareSheet) {
      const end = Date.now() + 30000;
      let shared = [];
      while (Date.now() < end && shared.length === 0) {
        shared = await page.evaluate(() => window.handedOver.shared);
        await sleep(150);
      }
      const file = shared[0];
      check(shared.length === 1 && /\.pgn$/.test(file.name) && file.text.includes('1. e4 e5'),
        `${label}: EXPORT PGN hands the .pgn file to the share sheet (${file ? `${file.name}, ${file.type}` : 'nothing'})`);
      check(file && pgn && withoutTimeTag(file.text.replace(/\r/g, '')).trim() === withoutTimeTag(pgn).trim(), `${label}: the shared file is the game's PGN`);
    } else {
      const end = Date.now() + 30000;
      let done = [];
      while (Date.now() < end && done.length === 0) {
        done = fs.readdirSync(downloads).filter((f) => f.endsWith('.pgn'));
        await sleep(150);
      }
      const text = done.length ? fs.readFileSync(path.join(downloads, done[0]), 'utf8') : '';
      check(done.length === 1 && text.includes('1. e4 e5') && pgn && withoutTimeTag(text.replace(/\r/g, '')).trim() === withoutTimeTag(pgn).trim(),
        `${label}: without a share sheet EXPORT PGN downloads the game's PGN (${done.join(', ') || 'nothing'})`);
    }
    check(await game.waitUntil('screen MessageBox', 30000), `${label}: a message says what happened`);
    await game.settle(1);
    await shoot(game, withShareSheet ? 'export-shared-message' : 'export-downloaded-message');
    check(await tapControl(ok) && await game.waitUntil('screen Pause', 30000), `${label}: OK returns to the pause menu`);
    await game.settle(1);
    check(await tapControl(`${pause}CopyPgnBtn`) && await game.waitUntil('screen MessageBox', 30000),
      `${label}: COPY PGN answers`);
    check(await tapControl(ok) && await game.waitUntil('screen Pause', 30000), `${label}: back to the pause menu`);
    await game.settle(1);
    check(await tapControl(`${pause}CopyFenBtn`) && await game.waitUntil('screen MessageBox', 30000),
      `${label}: COPY FEN answers`);
    const copied = await page.evaluate(() => window.handedOver.copied);
    const fen = await game.print('fen');
    check(copied.length === 2 && pgn && withoutTimeTag(copied[0].replace(/\r/g, '')).trim() === withoutTimeTag(pgn).trim(),
      `${label}: COPY PGN put the PGN on the clipboard`);
    check(copied.length === 2 && fen && copied[1] === fen.trim(),
      `${label}: COPY FEN put the position on the clipboard ("${copied[1]}")`);
    if (failures > 0) game.dump(label);
    await cdp.detach();
    await context.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

function downloadSizes(dir) {
  const sizes = {};
  for (const f of ['index.html', 'chessroom.js', 'chessroom.wasm', 'chessroom.data', 'manifest.webmanifest', 'icon-192.png']) {
    const data = fs.readFileSync(path.join(dir, f));
    sizes[f] = { bytes: data.length, gzip: zlib.gzipSync(data, { level: 9 }).length };
  }
  return sizes;
}

// ----- main -----

const scripts = path.join(args.web, 'test-scripts');
fs.mkdirSync(scripts, { recursive: true });
fs.copyFileSync(args.script, path.join(scripts, path.basename(args.script)));

const { server, url } = await serve(args.web);
// The server goes with this process, however it ends.
process.on('exit', () => server.kill());
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(1));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chessroom-chromium-'));
let browser;
try {
  browser = await launch(profile);
} catch (e) {
  // Chromium is installed (the build found it), so a start that fails is a fault to fix.
  console.log(`FAIL Chromium at ${args.chromium} did not start (${e.message.split('\n')[0]}); ` +
    'run it by hand with the flags in launch() to see why, or point the build at another one ' +
    'with cmake -DCHROMIUM=PATH');
  server.kill();
  process.exit(1);
}
const figures = { download: downloadSizes(args.web), runs: [] };
try {
  const probe = await browser.newPage();
  const webgl2 = await probe.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
  await probe.close();
  if (!check(webgl2, 'Chromium offers WebGL 2 (through SwiftShader on the CPU with these flags)')) {
    console.log('  a Chromium without WebGL 2 cannot run the game; install Debian\'s chromium');
  } else {
    for (const [label, size] of [['phone', { width: 390, height: 844 }], ['tablet', { width: 820, height: 1180 }]]) {
      if (!wanted(label)) continue;
      // The mate is played at the phone size; the tablet shows the same views on its shape.
      const run = await menuAndTouchGame(browser, url, size, label, label === 'phone');
      // Drawing every frame is slow on the CPU's WebGL: measured with --figures only.
      if (args.figures === '1') run.drawn = await drawnFrameTimes(browser, url, size, label);
      figures.runs.push(run);
    }
    if (wanted('native')) nativeContinueMatches();
    figures.touch = {};
    for (const [label, size, ratio] of [['floors-360x640', { width: 360, height: 640 }, 1],
      ['floors-390x844', { width: 390, height: 844 }, 3], ['floors-820x1180', { width: 820, height: 1180 }, 1]]) {
      if (wanted('floors') || wanted(label)) figures.touch[label] = await touchFloors(browser, url, size, ratio, label);
    }
    if (wanted('reload')) await savedGameSurvivesReload(browser, url);
    if (wanted('export')) await exportInThePage(browser, url);
    if (wanted('script')) await scriptMatchesHeadless(browser, url);
    if (wanted('search')) {
    const context = await browser.createBrowserContext();
    const g = new GamePage(await context.newPage());
    await g.page.goto(`${url}index.html`);
    await g.waitForLine(/^timing: main menu at/, 60000);
    figures.search = await g.print('searchtime');
    console.log(`search: ${figures.search}`);
    await context.close();
    }
  }
} catch (e) {
  check(false, `the browser run went through (${e.stack})`);
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
fs.writeFileSync(path.join(args.out, 'figures.json'), `${JSON.stringify(figures, null, 2)}\n`);
figures.retriedTaps = retriedTaps;
console.log(`figures: ${JSON.stringify(figures)}`);
console.log(`${passes} passed, ${failures} failed`);
process.exitCode = failures === 0 ? 0 : 1;
