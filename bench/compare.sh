#!/usr/bin/env bash
# zipx beside Info-ZIP unzip, 7-Zip (7zz) and bsdtar on seven workloads, in one run.
#
#   bench/compare.sh [--quick] [--zipx PATH] [--scratch DIR] [--only W1,W5]
#
# The workloads are made once under the scratch folder (default /tmp/zipx-compare) from fixed
# seeds and kept for later runs:
#   W1 one 256 MiB log file, zip -6            W5 200,000 tiny entries (ZIP64 end records), listed
#   W2 10,000 files of 1-8 KiB in folders      W6 256 MiB of random bytes, zip -0
#   W3 W1's data, 7-Zip AES-256                W7 2,000 small files, 7-Zip AES-256
#   W4 W1's data, zip -P (PKZIP classic)
# Each tool runs once to warm up, then the tools take turns (the order rotates every round) for
# 5 rounds (2 with --quick). Every output is checked by SHA-256 against the source data. The
# table shows medians; zipx's ratio is the median of its round-by-round ratios to the best peer.
# ZIPX (or --zipx) names the program to time; default build/zipx.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=5
zipx=${ZIPX:-build/zipx}
scratch=${COMPARE_SCRATCH:-/tmp/zipx-compare}
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) rounds=2 ;;
    --zipx) zipx=$2; shift ;;
    --scratch) scratch=$2; shift ;;
    --only) only=$2; shift ;;
    *) echo "usage: $0 [--quick] [--zipx PATH] [--scratch DIR] [--only W1,W2,...]" >&2; exit 2 ;;
  esac
  shift
done
for tool in "$zipx" unzip 7zz bsdtar python3 /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "compare.sh: $tool not found" >&2; exit 2; }
done

export TZ=UTC LC_ALL=C.UTF-8
zipx=$(realpath "$zipx")
mkdir -p "$scratch"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)   zipx: $zipx   rounds: $rounds"

exec python3 - "$scratch" "$zipx" "$rounds" "$only" <<'PYTHON'
import hashlib, os, random, re, shutil, statistics, subprocess, sys, time, zipfile

scratch, zipx, rounds, only = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
PASSWORD = "Compare-Password-7"
MIB = 1 << 20
FIXED_TIME = (2024, 5, 17, 12, 30, 0)
FIXED_EPOCH = 1715949000  # 2024-05-17 12:30:00 UTC (TZ is UTC)

def path(*parts):
    return os.path.join(scratch, *parts)

def quiet(cmd, cwd=None):
    subprocess.run(cmd, cwd=cwd, check=True, stdout=subprocess.DEVNULL)

# ---- source data, all from fixed seeds ----

def log_text(size, seed):
    rng = random.Random(seed)
    levels = ["INFO", "INFO", "INFO", "DEBUG", "WARN", "ERROR"]
    paths = ["/api/v1/items", "/api/v1/users", "/static/app.js", "/health", "/api/v2/orders", "/login"]
    lines, total, t = [], 0, 0
    while total < size:
        t += rng.randrange(1, 900)
        line = (f"2026-03-{1 + t // 86400000 % 28:02d}T{t // 3600000 % 24:02d}:{t // 60000 % 60:02d}:"
                f"{t // 1000 % 60:02d}.{t % 1000:03d} {rng.choice(levels)} [worker-{rng.randrange(16)}] "
                f"id={rng.getrandbits(48):012x} {rng.choice(paths)} status={rng.choice((200, 200, 200, 304, 404, 500))} "
                f"bytes={rng.randrange(100000)} took={rng.randrange(2000)}ms\n")
        lines.append(line)
        total += len(line)
    return "".join(lines).encode()[:size]

def random_bytes(size, seed):
    rng = random.Random(seed)
    return b"".join(rng.randbytes(MIB) for _ in range(size // MIB))

def write_file(p, data):
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "wb") as f:
        f.write(data)
    os.utime(p, (FIXED_EPOCH, FIXED_EPOCH))

def small_files(root, count, seed, fanout):
    rng = random.Random(seed)
    for i in range(count):
        sub = os.path.join(root, f"d{i % fanout:02d}", f"e{i // fanout % fanout:02d}")
        write_file(os.path.join(sub, f"f{i:05d}.txt"), log_text(rng.randrange(1024, 8193), seed * 100003 + i))
    for dirpath, _, _ in os.walk(root):
        os.utime(dirpath, (FIXED_EPOCH, FIXED_EPOCH))

def manifest(root):
    """SHA-256 over every file's relative path and content hash: one value for a whole tree."""
    lines = []
    for dirpath, _, files in os.walk(root):
        for name in files:
            p = os.path.join(dirpath, name)
            h = hashlib.sha256()
            with open(p, "rb") as f:
                while chunk := f.read(4 * MIB):
                    h.update(chunk)
            lines.append(f"{os.path.relpath(p, root)}\0{h.hexdigest()}\n")
    return hashlib.sha256("".join(sorted(lines)).encode()).hexdigest()

def names_digest(names):
    return hashlib.sha256("\n".join(sorted(names)).encode()).hexdigest()

W5_NAME = re.compile(r"w5/\d{3}/\d{6}\.txt")

def make_w5(archive):
    names = [f"w5/{i // 1000:03d}/{i:06d}.txt" for i in range(200000)]
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_STORED, allowZip64=True) as z:
        for i, name in enumerate(names):
            z.writestr(zipfile.ZipInfo(name, FIXED_TIME), str(i).encode())
    return names_digest(names)

def build_workloads():
    """Makes what is missing; returns {workload: (archive, expected digest, data bytes)}."""
    os.makedirs(path("archives"), exist_ok=True)
    with open(path("password.txt"), "w") as f:
        f.write(PASSWORD + "\n")
    src = path("source")
    recipes = {
        "W1": ("w1.zip", "big", lambda a: quiet(["zip", "-q", "-X", "-6", a, "w1.log"], cwd=path(src, "big"))),
        "W2": ("w2.zip", "w2", lambda a: quiet(["zip", "-q", "-X", "-6", "-r", a, "."], cwd=path(src, "w2"))),
        "W3": ("w3.zip", "big", lambda a: quiet(["7zz", "a", "-tzip", "-mem=AES256", "-p" + PASSWORD, "-bd", a,
                                                  "w1.log"], cwd=path(src, "big"))),
        "W4": ("w4.zip", "big", lambda a: quiet(["zip", "-q", "-X", "-6", "-P", PASSWORD, a, "w1.log"],
                                                cwd=path(src, "big"))),
        "W6": ("w6.zip", "random", lambda a: quiet(["zip", "-q", "-X", "-0", a, "w6.bin"], cwd=path(src, "random"))),
        "W7": ("w7.zip", "w7", lambda a: quiet(["7zz", "a", "-tzip", "-mem=AES256", "-p" + PASSWORD, "-bd", "-r", a,
                                                "."], cwd=path(src, "w7"))),
    }
    sources = {
        "big": lambda d: write_file(os.path.join(d, "w1.log"), log_text(256 * MIB, 1)),
        "w2": lambda d: small_files(d, 10000, 2, 10),
        "random": lambda d: write_file(os.path.join(d, "w6.bin"), random_bytes(256 * MIB, 6)),
        "w7": lambda d: small_files(d, 2000, 7, 5),
    }
    result = {}
    for w in ["W1", "W2", "W3", "W4", "W5", "W6", "W7"]:
        archive = path("archives", w.lower() + ".zip")
        digest_file = archive + ".sha256"
        if not os.path.exists(digest_file):
            print(f"making {w} ...", file=sys.stderr, flush=True)
            if os.path.exists(archive):
                os.remove(archive)
            if w == "W5":
                digest = make_w5(archive)
            else:
                name, source, make = recipes[w]
                d = path(src, source)
                if not os.path.exists(d + ".done"):
                    shutil.rmtree(d, ignore_errors=True)
                    sources[source](d)
                    open(d + ".done", "w").close()
                make(archive)
                digest = manifest(d)
            with open(digest_file, "w") as f:
                f.write(digest)
        with open(digest_file) as f:
            digest = f.read().strip()
        if w == "W5":  # a listing reads the directory, not the data
            data_bytes = os.path.getsize(archive)
        else:
            with zipfile.ZipFile(archive) as z:
                data_bytes = sum(i.file_size for i in z.infolist())
        result[w] = (archive, digest, data_bytes)
    shutil.rmtree(src, ignore_errors=True)  # the archives and digests are all that later runs need
    return result

# ---- the tools ----

def extract_commands(w, archive, out):
    pw = ["--password-file", path("password.txt")]
    encrypted = w in ("W3", "W4", "W7")
    tools = {"zipx": [zipx, "extract", "-d", out] + (pw if encrypted else []) + [archive]}
    if w not in ("W3", "W7"):  # Info-ZIP unzip 6.0 has no AES
        tools["unzip"] = ["unzip", "-q", "-o"] + (["-P", PASSWORD] if encrypted else []) + [archive, "-d", out]
    seven = ["7zz", "x", "-y", "-bd", "-bso0", "-bsp0", "-o" + out] + (["-p" + PASSWORD] if encrypted else [])
    tools["7zz"] = seven + [archive]
    if w == "W7":
        tools["7zz -mmt1"] = seven + ["-mmt1", archive]
    tools["bsdtar"] = ["bsdtar", "-xf", archive, "-C", out] + (["--passphrase", PASSWORD] if encrypted else [])
    return tools

def list_commands(archive):
    return {"zipx": [zipx, "list", archive], "unzip": ["unzip", "-l", archive], "7zz": ["7zz", "l", archive],
            "bsdtar": ["bsdtar", "-tvf", archive]}

def timed(cmd, stdout_path):
    # GNU time reports the tool's own peak; a child forked from this script would count the
    # script's pages until it execs the tool.
    rss_path = path("rss.txt")
    with open(stdout_path, "wb") as out:
        start = time.perf_counter()
        proc = subprocess.Popen(["/usr/bin/time", "-o", rss_path, "-f", "%M"] + cmd, stdout=out,
                                stderr=subprocess.PIPE)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if status != 0:
        raise SystemExit(f"{' '.join(cmd)} failed ({status}): {err[-500:]}")
    with open(rss_path) as f:
        rss_kib = int(f.read().split()[-1])
    return wall, usage.ru_utime + usage.ru_stime, rss_kib / 1024

def run_once(w, tool, cmd, out, expected):
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    subprocess.run(["sync"], check=True)  # earlier output must not be written back during this run
    listing = path("listing.txt")
    wall, cpu, rss = timed(cmd, listing)
    if w == "W5":
        with open(listing, encoding="utf-8", errors="replace") as f:
            got = names_digest(set(W5_NAME.findall(f.read())))
    else:
        got = manifest(out)
    if got != expected:
        raise SystemExit(f"{w} {tool}: output differs from the source (SHA-256 {got[:16]} != {expected[:16]})")
    return wall, cpu, rss

TARGETS = {"W1": 0.6, "W2": 1.0, "W3": 0.6, "W4": 0.7, "W5": 1.0, "W6": 0.9, "W7": 0.75}

def measure(w, archive, expected, data_bytes):
    out = path("out")
    tools = list_commands(archive) if w == "W5" else extract_commands(w, archive, out)
    names = list(tools)
    for tool in names:
        run_once(w, tool, tools[tool], out, expected)  # warm-up, checked too
    samples = {tool: [] for tool in names}
    for r in range(rounds):
        order = names[r % len(names):] + names[:r % len(names)]
        for tool in order:
            samples[tool].append(run_once(w, tool, tools[tool], out, expected))
    shutil.rmtree(out, ignore_errors=True)
    median = {t: statistics.median(s[0] for s in samples[t]) for t in names}
    best = min((t for t in names if t != "zipx"), key=lambda t: median[t])
    peak = {t: max(s[2] for s in samples[t]) for t in names}
    rows = []
    for tool in names:
        walls = [s[0] for s in samples[tool]]
        if tool == "zipx":
            ratio = statistics.median(a / b[0] for a, b in zip(walls, samples[best]))
        else:
            ratio = median[tool] / median[best]
        rows.append((w, tool, median[tool], statistics.median(s[1] for s in samples[tool]), peak[tool],
                     data_bytes / MIB / median[tool], ratio, best, peak["zipx"] / peak["7zz"]))
    return rows

def main():
    workloads = build_workloads()
    chosen = [w for w in workloads if not only or w in only.split(",")]
    print(f"{'workload':8} {'tool':10} {'wall s':>8} {'user+sys':>9} {'RSS MiB':>8} {'MB/s':>8} "
          f"{'ratio':>6}  vs best peer (target)", flush=True)
    for w in chosen:
        archive, expected, data_bytes = workloads[w]
        for (wl, tool, wall, cpu, rss, rate, ratio, best, rss_to_7zz) in measure(w, archive, expected, data_bytes):
            note = ""
            if tool == "zipx":
                met = "met" if ratio <= TARGETS[w] else "NOT met"
                note = f"  {best} (<= {TARGETS[w]:.2f}: {met})"
                if w == "W5":
                    note += f"; RSS {rss_to_7zz:.2f}x 7zz's (<= 0.50)"
                elif w in ("W1", "W3", "W4", "W6"):
                    note += f"; RSS <= 16 MiB: {'met' if rss <= 16 else 'NOT met'}"
            print(f"{wl:8} {tool:10} {wall:8.3f} {cpu:9.3f} {rss:8.1f} {rate:8.1f} {ratio:6.2f}{note}", flush=True)

main()
PYTHON
