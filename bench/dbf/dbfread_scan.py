# python3-dbfread's full scan of the benchmark table, for comparison: rows per second.
# Usage: /usr/bin/python3 bench/dbf/dbfread_scan.py /tmp/lorvek-bench/Register.dbf
import sys, time
import dbfread

path = sys.argv[1]
best = None
for _ in range(2):
    t0 = time.perf_counter()
    n = 0
    for rec in dbfread.DBF(path, encoding='cp1251'):
        n += 1
    dt = time.perf_counter() - t0
    best = dt if best is None else min(best, dt)
print('%d rows, %.2f s, %.0f rows/s' % (n, best, n / best))
