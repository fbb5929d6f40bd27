// CPU time of a browser's processes and threads, read from /proc (Linux): which process (the
// GPU process, the page's renderer, the browser itself) and which of its threads spent a
// measured stretch. A browser's processes are its first process and all that descend from it.
import { readdirSync, readFileSync } from 'node:fs';

const ticksPerSecond = 100;  // USER_HZ, the unit of /proc's utime and stime on Linux

function readOr(path, fallback) {
  try { return readFileSync(path, 'utf8'); } catch { return fallback; }
}

// A thread's name and its user + system ticks, from /proc/PID/task/TID/stat (the name is in
// parentheses and may hold spaces; the fields after it are counted from its closing one).
function threadTicks(stat) {
  const open = stat.indexOf('('), close = stat.lastIndexOf(')');
  if (open < 0 || close < open) return null;
  const rest = stat.slice(close + 2).split(' ');
  return { name: stat.slice(open + 1, close), ticks: Number(rest[11]) + Number(rest[12]) };
}

// A process's parent, from /proc/PID/stat (after the parenthesised name: state, then ppid).
function parentOf(pid) {
  const stat = readOr(`/proc/${pid}/stat`, '');
  const close = stat.lastIndexOf(')');
  return close < 0 ? -1 : Number(stat.slice(close + 2).split(' ')[1]);
}

// Every thread of the process `root` and of its descendants, keyed by
// "PROCESS-TYPE/THREAD-NAME#TID" with its ticks so far. The type is the process's --type= (a
// browser rewrites its command line into one string, so it is looked for, not split out).
export function sampleThreads(root) {
  const pids = readdirSync('/proc').filter((d) => /^\d+$/.test(d)).map(Number);
  const parent = new Map(pids.map((pid) => [pid, parentOf(pid)]));
  const inTree = (pid) => {
    for (let p = pid, hops = 0; p > 1 && hops < 64; p = parent.get(p) ?? -1, ++hops)
      if (p === root) return true;
    return false;
  };
  const sample = new Map();
  for (const pid of pids.filter(inTree)) {
    const cmdline = readOr(`/proc/${pid}/cmdline`, '').replaceAll('\0', ' ');
    const type = (cmdline.match(/--type=(\S+)/) || [null, 'browser'])[1];
    let tids = [];
    try { tids = readdirSync(`/proc/${pid}/task`); } catch { continue; }
    for (const tid of tids) {
      const t = threadTicks(readOr(`/proc/${pid}/task/${tid}/stat`, ''));
      if (t) sample.set(`${type}/${t.name}#${tid}`, t.ticks);
    }
  }
  return sample;
}

// CPU seconds between two samples: by process type, and the busiest thread names (threads of
// one name in one process type summed, e.g. a rasteriser's workers, with how many of them
// ran), busiest first.
export function cpuBetween(before, after, topThreads = 6) {
  const byType = new Map(), byThread = new Map();
  for (const [key, ticks] of after) {
    const spent = (ticks - (before.get(key) ?? 0)) / ticksPerSecond;
    if (spent <= 0) continue;
    const type = key.slice(0, key.indexOf('/'));
    // Numbered workers of one pool ("Thread<06>", "llvmpipe-1") count as one name.
    const thread = key.slice(0, key.lastIndexOf('#')).replace(/\d+/g, 'N');
    byType.set(type, (byType.get(type) ?? 0) + spent);
    const t = byThread.get(thread) ?? { seconds: 0, count: 0 };
    byThread.set(thread, { seconds: t.seconds + spent, count: t.count + 1 });
  }
  const sorted = (m) => [...m].sort((a, b) => b[1] - a[1]);
  const threads = [...byThread].map(([k, t]) => [t.count > 1 ? `${k} (${t.count} threads)` : k, t.seconds]);
  return { byType: sorted(byType), threads: sorted(threads).slice(0, topThreads) };
}

// "gpu-process 20.1 s, renderer 3.2 s, …; threads: gpu-process/CrGpuMain 12.0 s, …"
export function describeCpu({ byType, threads }) {
  const list = (rows) => rows.map(([k, s]) => `${k} ${s.toFixed(1)} s`).join(', ');
  return `${list(byType)}; busiest threads: ${list(threads)}`;
}
