"""The median of the repeats of each cell in measure.sh's lines, old and new
side by side: items | drag median / max | undo | redo | open (wall, cpu) | load."""
import statistics
import sys

cells = {}
for line in open(sys.argv[1]):
    f = line.split()
    if len(f) < 14 or f[2] == "load":
        continue
    n, build = int(f[0]), f[1]
    kv = dict(zip(f[3:13:2], f[4:13:2]))
    drag = [float(x) for x in f[f.index("drag") + 1:]]
    good = [x for x in drag if x >= 0]
    cells.setdefault((n, build), []).append({
        "median": statistics.median(good) if good else float("nan"),
        "max": max(good) if good else float("nan"),
        "lost": len(drag) - len(good),
        "undo": float(kv["undo"]), "redo": float(kv["redo"]),
        "open": float(kv["open_ms"]), "cpu": float(kv["open_cpu"]), "load": float(kv["load"]),
    })

def med(rows, key):
    return statistics.median(r[key] for r in rows)

print("| items | build | drag median / max ms | max/median | undo ms | redo ms | redo/undo | open s (cpu s) | load | runs |")
print("|---|---|---|---|---|---|---|---|---|---|")
for (n, build) in sorted(cells, key=lambda k: (k[0], k[1] != "old")):
    r = cells[(n, build)]
    m, x, u, d = med(r, "median"), med(r, "max"), med(r, "undo"), med(r, "redo")
    print(f"| {n:,} | {build} | {m:.0f} / {x:.0f} | {x / m:.1f} | {u:.0f} | {d:.0f} | {d / u:.1f} | "
          f"{med(r, 'open') / 1000:.2f} ({med(r, 'cpu'):.2f}) | {med(r, 'load'):.1f} | {len(r)} |")
