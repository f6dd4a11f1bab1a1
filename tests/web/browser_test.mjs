// The browser build on a phone-sized screen in headless Chromium, played by touch: the menu,
// a solo match picked and fought with two fingers at once and a skill, the result panel;
// then a reload keeps the coins and picks, an upright phone sees the turn notice, and the
// console stays free of errors throughout. Pictures go to build/web-test/.
//   node tests/web/browser_test.mjs [build/web]
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const site = resolve(process.argv[2] ?? join(repo, "build/web"));
const shots = join(repo, "build/web-test");
mkdirSync(shots, { recursive: true });

function fail(message) {
  console.error("FAIL: " + message);
  process.exitCode = 1;
  throw new Error(message);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  fail("no chromium on PATH (set CHROMIUM to its full path)");
}

function serve() {
  return new Promise((ok, bad) => {
    const server = spawn(process.execPath, [join(repo, "tools/web/serve.mjs"), site, "--port", "0"],
                         { stdio: ["ignore", "pipe", "inherit", "ipc"] });
    server.on("message", (m) => ok({ server, port: m.port }));
    server.on("exit", (code) => bad(new Error(`the server stopped (${code})`)));
  });
}

if (!existsSync(join(site, "index.html"))) fail(`${site}/index.html is missing: run make web`);
const { server, port } = await serve();
const url = `http://127.0.0.1:${port}/`;
const profile = mkdtempSync(join(tmpdir(), "strikeline-browser-"));
const problems = [];
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const watch = (p) => {
    p.on("console", (m) => { if (m.type() === "error") problems.push("console: " + m.text()); });
    p.on("pageerror", (e) => problems.push("uncaught: " + e.message));
  };
  watch(page);
  const cdp = await context.newCDPSession(page);

  const started = async () => {
    await page.waitForFunction(() => window.Module && Module.calledRun &&
      !document.getElementById("loading").classList.contains("shown"), null, { timeout: 60000 });
    const fault = await page.evaluate(() => document.getElementById("fault").classList.contains("shown")
      ? document.getElementById("fault-text").textContent : "");
    if (fault) fail("the page says it cannot start: " + fault);
  };
  // The widget's middle in page points, or null while it is hidden.
  const spot = (path) => page.evaluate((path) => {
    const r = Module.ccall("strikeline_widget", "string", ["string"], [path]);
    if (!r) return null;
    const [x, y, w, h] = r.split(" ").map(Number);
    const c = Module.canvas, k = c.width / c.clientWidth;
    return { x: (x + w / 2) / k, y: (y + h / 2) / k };
  }, path);
  const stored = (key) => page.evaluate((key) => Module.ccall("strikeline_stored", "number",
    ["string", "number"], [key, -1]), key);
  const waitShown = async (path, seconds = 20) => {
    for (let i = 0; i < seconds * 10; ++i) {
      const s = await spot(path);
      if (s) return s;
      await page.waitForTimeout(100);
    }
    fail(`${path} did not show within ${seconds} s`);
  };
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
  const tap = async (path) => {
    const s = await waitShown(path);
    await touch("touchStart", [s]);
    await page.waitForTimeout(80);
    await touch("touchEnd", []);
    await page.waitForTimeout(250);
  };

  const t0 = Date.now();
  await page.goto(url);
  await started();
  await waitShown("Canvas/BtnGroup1/PlayBtn");
  console.log(`menu shown ${Date.now() - t0} ms after the page was asked for`);
  // The first tap (a finger lifted) starts the sound and enters full screen.
  const soundAndScreen = () => page.evaluate(() => [
    Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none",
    !!document.fullscreenElement]);
  const before = await soundAndScreen();
  if (await spot("Canvas/TutorialOfferPanel")) await tap("Canvas/TutorialOfferPanel/NoBtn");
  else await tap("Canvas/BtnGroup1/LeaderboardBtn");
  const after = await soundAndScreen();
  console.log(`sound and full screen before the first tap: ${before}, after it: ${after}`);
  if (after[0] !== "running" || !after[1]) fail(`after the first tap the sound is ${after[0]} and full screen ${after[1]}`);
  await page.waitForTimeout(300);
  await page.screenshot({ path: join(shots, "menu.png") });

  // The page plays offline: More games says there is no connection (and opens nothing).
  await tap("Canvas/BtnGroup1/MoreGamesBtn");
  let offline = "";
  for (let i = 0; i < 30 && !offline; ++i) {
    offline = await page.evaluate(() => Module.ccall("strikeline_text", "string", ["string"],
      ["Canvas/Notice"]));
    if (!offline) await page.waitForTimeout(100);
  }
  if (!/connection/i.test(offline)) fail(`More games says "${offline}", not that there is no connection`);
  if (context.pages().length !== 1) fail("More games opened a page while offline");
  console.log(`More games: "${offline}"`);

  // Settings: the computer at its easy level (kept with the progress), so that the fight
  // below leaves time for a skill.
  const text = (path) => page.evaluate((path) => Module.ccall("strikeline_text", "string",
    ["string"], [path]), path);
  await tap("Canvas/BtnGroup1/SettingsBtn");
  // A fresh install already plays easy: round the levels once, so that easy is stored as the
  // player's own choice.
  for (let i = 0; i < 3 && (await text("Canvas/SettingsPanel/AiLevel/Label")) === "AI: EASY"; ++i)
    await tap("Canvas/SettingsPanel/AiLevel");
  for (let i = 0; i < 3 && (await text("Canvas/SettingsPanel/AiLevel/Label")) !== "AI: EASY"; ++i)
    await tap("Canvas/SettingsPanel/AiLevel");
  if ((await text("Canvas/SettingsPanel/AiLevel/Label")) !== "AI: EASY") fail("no easy level in the settings");
  await tap("Canvas/SettingsPanel/OKBtn");

  // PLAY → SOLO → a fighter → an opponent → a stage → FIGHT, every step a finger's tap.
  await tap("Canvas/BtnGroup1/PlayBtn");
  await tap("Canvas/BtnGroup2/SoloBtn");
  await tap("Canvas/SelectCharPanel/CharactersPanel/Char0");
  await tap("Canvas/SelectCharPanel/SingleGroup/NextPlayerBtn");
  await tap("Canvas/SelectCharPanel/CharactersPanel/Char2");
  await tap("Canvas/SelectCharPanel/SingleGroup/NextEnemyBtn");
  await tap("Canvas/SelectCharPanel/StagePanel/Stage1");
  await tap("Canvas/SelectCharPanel/StartGameBtn");
  const picks = { playerIndex: 0, enemyIndex: 2, stage: 1, aiLevel: 0 };
  for (const [key, value] of Object.entries(picks))
    if ((await stored(key)) !== value) fail(`the pick ${key} is ${await stored(key)}, not ${value}`);

  // Two thumbs at once: walk right and hold attack, then a skill.
  const right = await waitShown("Canvas/Controls/MoveRight", 30);
  const attack = await waitShown("Canvas/Controls/Attack");
  const skill = await waitShown("Canvas/Controls/Skills/Skill1");
  const health = () => page.evaluate(() => Module.ccall("strikeline_widget", "string", ["string"],
    ["Canvas/GameOverPanel"]));
  // A skill once one is ready (its button shows no seconds), guarding meanwhile; casting it
  // starts its cooldown, counted from the skill's end. A fighter still reeling from a blow
  // refuses it: guard a moment and tap again.
  const guard = await waitShown("Canvas/Controls/Defend");
  const slots = [1, 2, 3];
  const buttons = {};
  for (const n of slots) buttons[n] = await waitShown(`Canvas/Controls/Skills/Skill${n}`);
  const seconds = (n) => page.evaluate((n) => Module.ccall("strikeline_text", "string", ["string"],
    [`Canvas/Controls/Skills/Skill${n}/Seconds`]), n);
  const ready = async () => {
    for (const n of slots) if ((await seconds(n)) === "") return n;
    return 0;
  };
  await touch("touchStart", [{ ...guard, id: 1 }]);
  for (let i = 0; i < 200 && !(await ready()); ++i) await page.waitForTimeout(100);
  await touch("touchEnd", []);
  let cast = 0;
  for (let attempt = 0; attempt < 12 && !cast; ++attempt) {
    const n = await ready();
    if (await spot("Canvas/GameOverPanel")) fail("the match ended before a skill was cast");
    if (!n) fail("no skill became ready");
    await touch("touchStart", [{ ...buttons[n], id: 2 }]);  // the button acts on the press
    await page.waitForTimeout(150);
    await page.screenshot({ path: join(shots, "battle-skill.png") });
    await touch("touchEnd", []);
    for (let i = 0; i < 20 && !cast; ++i) {
      if ((await seconds(n)) !== "") cast = n;
      else await page.waitForTimeout(100);
    }
    if (!cast) {
      await touch("touchStart", [{ ...guard, id: 1 }]);
      await page.waitForTimeout(400);
      await touch("touchEnd", []);
    }
  }
  if (!cast) fail("taps on the skill buttons did not cast a skill");
  console.log(`skill ${cast} cast by a tap`);

  // Two thumbs at once: walk right and hold attack.
  await touch("touchStart", [{ ...right, id: 3 }]);
  await page.waitForTimeout(300);
  await touch("touchStart", [{ ...right, id: 3 }, { ...attack, id: 4 }]);  // both held
  await page.waitForTimeout(1500);
  await touch("touchEnd", []);

  // Fight on until the result panel: attack held, a skill whenever it is ready.
  for (let i = 0; i < 240 && !(await health()); ++i) {
    await touch("touchStart", [{ ...attack, id: 4 }]);
    await page.waitForTimeout(400);
    await touch("touchEnd", []);
    if (i % 5 === 0) {
      await touch("touchStart", [{ ...skill, id: 5 }]);
      await touch("touchEnd", []);
    }
  }
  await waitShown("Canvas/GameOverPanel/QuitBtn", 10);
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, "result.png") });
  // The page hidden on the result panel (a phone's home button): the reward is paid then,
  // and once only, since the frame callback may never come back.
  const coinsBefore = await stored("coin");
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible",
                                                         configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const paid = await stored("coin");
  if (!(paid > coinsBefore)) fail(`a page hidden on the result panel paid nothing (${coinsBefore} → ${paid})`);
  await setHidden(false);
  await tap("Canvas/GameOverPanel/QuitBtn");
  await waitShown("Canvas/BtnGroup1/PlayBtn", 20);
  const coins = await stored("coin");
  if (coins !== paid) fail(`the reward was paid twice (${coinsBefore} → ${paid} → ${coins})`);

  // Everything written is in the browser's storage once the last copy has finished.
  await page.waitForFunction(() => Strikeline.syncIdle(), null, { timeout: 10000 });
  await page.reload();
  await started();
  await waitShown("Canvas/BtnGroup1/PlayBtn");
  if ((await stored("coin")) !== coins) fail(`after a reload the coins read ${await stored("coin")}, not ${coins}`);
  for (const [key, value] of Object.entries(picks))
    if ((await stored(key)) !== value) fail(`after a reload ${key} reads ${await stored(key)}, not ${value}`);
  if (await page.evaluate(() => !Strikeline.kept())) fail("the page says progress is not kept");

  // An upright phone: the notice covers the game until it is turned.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(300);
  const turn = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
  if ((await turn()) === "none") fail("an upright phone does not see the turn notice");
  await page.screenshot({ path: join(shots, "portrait.png") });
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(300);
  if ((await turn()) !== "none") fail("the turn notice stays after the phone is turned");
  // Turned back, the canvas follows the screen in device pixels and the game draws at that size.
  await page.waitForTimeout(500);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  if (size[0] !== 844 * 3 || size[1] !== 390 * 3) fail(`the canvas is ${size.join(" x ")} after turning`);
  const play = await spot("Canvas/BtnGroup1/PlayBtn");
  if (!play || play.x < 0 || play.x > 844 || play.y < 0 || play.y > 390)
    fail("the menu's PLAY button is outside the screen after turning");

  // A second tab of the same browser waits for the first one instead of playing beside it.
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForFunction(() => document.getElementById("elsewhere").classList.contains("shown"),
                               null, { timeout: 10000 }).catch(() => fail("a second tab plays beside the first"));
  await second.close();

  if (problems.length) fail("the console reported:\n  " + problems.join("\n  "));

  // Without the browser's database (a private window, storage refused) the game still plays
  // and says once that progress will not be kept.
  await page.close();  // the one tab that holds the game
  const noStore = await context.newPage();
  await context.addInitScript(() => {
    if (location.hash === "#no-storage") Object.defineProperty(window, "indexedDB", { value: undefined });
  });
  await noStore.goto(url + "#no-storage");
  await noStore.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
  await noStore.waitForFunction(() => document.getElementById("toast").classList.contains("shown") &&
                                 /progress/.test(document.getElementById("toast").textContent),
                               null, { timeout: 10000 }).catch(() => fail("no notice that progress is not kept"));
  if (!(await noStore.evaluate(() => Module.ccall("strikeline_widget", "string", ["string"],
                                                   ["Canvas/BtnGroup1/PlayBtn"]))))
    fail("without storage the game does not reach its menu");
  await noStore.close();

  // A data package that is missing or damaged: a message on the page, never a blank canvas.
  for (const [what, answer] of [["missing", { status: 404, body: "not found" }],
                                ["damaged", { status: 200, body: Buffer.alloc(4096, 7) }]]) {
    const broken = await context.newPage();
    await broken.route("**/index.data", (route) => route.fulfill(answer));
    await broken.goto(url + "#" + what);
    await broken.waitForFunction(() => document.getElementById("fault").classList.contains("shown"),
                                 null, { timeout: 30000 })
      .catch(() => fail(`a ${what} data package shows no message`));
    console.log(`${what} data package: "${await broken.evaluate(() =>
      document.getElementById("fault-text").textContent)}"`);
    if (what === "missing") await broken.screenshot({ path: join(shots, "missing-data.png") });
    await broken.close();
  }
  console.log(`browser test passed: coins ${coins}, pictures in ${shots}`);
} finally {
  if (context) await context.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
