// Figures of the browser build in headless Chromium on this machine (bench/README.md):
// the size sent over the network (gzip), the page's load to its menu, the engine's own tick and
// frame record in a 2v2 battle beside the desktop build's in the same run, the browser's paint
// of the written frames, and the frames slower than 20 ms in 60 s of that battle at a phone's
// viewport (device scale 1).
//   node bench/web_bench.mjs [desktop binary, default build/release/strikeline]
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(repo, "tests/web/package.json"));
const { chromium } = require("playwright-core");
const site = join(repo, "build/web");
const desktop = resolve(process.argv[2] ?? join(repo, "build/release/strikeline"));
const battle = "mode=team&seed=5&autoplay&stats";
const seconds = Number(process.env.BATTLE_SECONDS ?? 60);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const statsOf = (lines, part) => lines.map((l) => Number((l.match(new RegExp(part + " (\\d+)/")) ?? [])[1]))
  .filter((v) => Number.isFinite(v));

// Sizes.
let total = 0;
for (const f of readdirSync(site)) {
  const gz = gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
  total += gz;
  console.log(`size ${f}: ${(gz / 1024).toFixed(0)} KiB gzipped`);
}
console.log(`size total: ${(total / 1048576).toFixed(2)} MiB gzipped`);

const server = spawn(process.execPath, [join(repo, "tools/web/serve.mjs"), site, "--port", "0"],
                     { stdio: ["ignore", "ignore", "inherit", "ipc"] });
const port = await new Promise((ok) => server.on("message", (m) => ok(m.port)));
const url = `http://127.0.0.1:${port}/`;
const chromiumPath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync"];
try {
  // Load to menu: a fresh profile each time, from the request to the menu's PLAY button shown.
  const loads = [];
  for (let i = 0; i < 5; ++i) {
    const profile = mkdtempSync(join(tmpdir(), "strikeline-bench-"));
    const ctx = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath,
      headless: true, args, viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
      isMobile: true, hasTouch: true });
    const page = ctx.pages()[0] ?? (await ctx.newPage());
    const t0 = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.calledRun &&
      Module.ccall("strikeline_widget", "string", ["string"], ["Canvas/BtnGroup1/PlayBtn"]) !== "",
      null, { timeout: 60000, polling: 10 });
    loads.push(Date.now() - t0);
    await ctx.close();
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`load to menu: median ${median(loads)} ms (${loads.join(", ")})`);

  // The battle at a phone's viewport, device scale 1: the engine's figures and the frames.
  const profile = mkdtempSync(join(tmpdir(), "strikeline-bench-"));
  const ctx = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath,
    headless: true, args, viewport: { width: 844, height: 390 }, deviceScaleFactor: 1,
    isMobile: true, hasTouch: true });
  const page = ctx.pages()[0] ?? (await ctx.newPage());
  const lines = [];
  page.on("console", (m) => { if (m.text().startsWith("frame: ")) lines.push(m.text()); });
  await page.goto(url + "?" + battle);
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
  await page.waitForTimeout(3000);  // the ready announcement
  lines.length = 0;
  const frames = await page.evaluate((ms) => new Promise((done) => {
    const gaps = [];
    let last = performance.now();
    const end = last + ms;
    const step = (now) => {
      gaps.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step); else done(gaps);
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
  await ctx.close();
  rmSync(profile, { recursive: true, force: true });
  const slow = frames.filter((g) => g > 20).length;
  console.log(`browser battle: ${frames.length} frames in ${seconds} s, ${slow} over 20 ms ` +
              `(${(100 * slow / frames.length).toFixed(1)} %), median ${median(frames).toFixed(1)} ms`);
  const webTick = median(statsOf(lines, "tick")), webRecord = median(statsOf(lines, "record"));
  console.log(`browser tick median ${webTick} us, record median ${webRecord} us ` +
              `(median of ${lines.length} one-second lines)`);
  // The written frame drawn through SDL's WebGL renderer, every shape cut into triangles.
  console.log(`browser paint median ${median(statsOf(lines, "paint"))} us`);

  // The desktop build's own figures for the same battle, in the same run (under Xvfb).
  if (existsSync(desktop)) {
    const shot = join(tmpdir(), `strikeline-bench-${process.pid}.png`);
    const data = mkdtempSync(join(tmpdir(), "strikeline-bench-data-"));
    // The log lines go to the standard error.
    const run = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", desktop, "--data-dir", data,
      "--mode", "team", "--seed", "5", "--autoplay", "--stats", "--screenshot", shot,
      "--at-seconds", String(Math.min(seconds, 30))], { encoding: "utf8" });
    const out = (run.stdout ?? "") + (run.stderr ?? "");
    rmSync(data, { recursive: true, force: true });
    rmSync(shot, { force: true });
    const dl = out.split("\n").filter((l) => l.includes("frame: "));
    const dTick = median(statsOf(dl, "tick")), dRecord = median(statsOf(dl, "record"));
    console.log(`desktop tick median ${dTick} us, record median ${dRecord} us (${dl.length} lines)`);
    console.log(`browser / desktop, tick + record: ${((webTick + webRecord) / (dTick + dRecord)).toFixed(2)}`);
  } else {
    console.log(`no desktop binary at ${desktop}: make build-release first`);
  }
} finally {
  server.kill();
}
