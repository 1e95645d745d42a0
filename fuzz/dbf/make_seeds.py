# Seed inputs of the fuzz target: small tables of python3-dbf (0x30 with memo, dBASE III).
import datetime, os, struct, sys, tempfile
import dbf

out = sys.argv[1]
tmp = tempfile.mkdtemp()
specs = [
    ('vfp', 'name C(12); qty N(8,2); dt D; ok L; note M; cnt I', 'cp1251',
     [('Иванов', 1.5, datetime.date(2024, 2, 29), True, 'примечание', -3), ('', None, None, None, '', 0)]),
    ('db3', 'fam C(10); sum N(10,2); dr D; ok L', 'cp866',
     [('Ёлкин', 12.25, datetime.date(1999, 1, 2), False)]),
]
for i, (kind, fields, cp, rows) in enumerate(specs):
    path = os.path.join(tmp, 's%d.dbf' % i)
    t = dbf.Table(path, fields, dbf_type=kind, codepage=cp)
    t.open(dbf.READ_WRITE)
    for r in rows:
        t.append(r)
    t.close()
    body = open(path, 'rb').read()
    memo = b''
    for ext in ('.fpt', '.dbt'):
        if os.path.exists(path[:-4] + ext):
            memo = open(path[:-4] + ext, 'rb').read()
    open(os.path.join(out, 'seed%d' % i), 'wb').write(struct.pack('<H', len(body)) + body + memo)
