#!/usr/bin/env python3
"""Folds a perf profile of a Wine process into functions of Wine's own DLLs.

perf cannot read the symbols of Wine's builtin PE DLLs and shows their samples
as offsets into the file. In these DLLs a file offset equals the RVA (file and
section alignment are both 0x1000), so ImageBase + offset is an address that
the DLL's COFF symbol table (nm) names.

    perf record -F 499 -p <pid of the .exe> -o qx.perf
    bench/fold_wine_profile.py qx.perf
"""
import bisect
import collections
import re
import subprocess
import sys

DLL_DIR = '/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/'
SAMPLE = re.compile(r'\s+([\d.]+)%\s+(\S+)\s+\[(.)\]\s+(\S+)')


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


class Symbols:
    def __init__(self, dll):
        header = run('x86_64-w64-mingw32-objdump', '-p', DLL_DIR + dll)
        self.base = int(re.search(r'ImageBase\s+(\w+)', header).group(1), 16)
        functions = sorted((int(address, 16), name)
                           for address, kind, name in (line.split() for line in
                                                       run('x86_64-w64-mingw32-nm', DLL_DIR + dll).splitlines()
                                                       if len(line.split()) == 3)
                           if kind in 'tT')
        self.addresses = [address for address, _ in functions]
        self.names = [name for _, name in functions]

    def name(self, offset):
        index = bisect.bisect_right(self.addresses, self.base + offset) - 1
        return self.names[index] if index >= 0 else '?'


def main():
    report = run('perf', 'report', '-i', sys.argv[1], '--sort', 'dso,sym', '--stdio')
    symbols = {}
    shares = collections.Counter()
    for line in report.splitlines():
        match = SAMPLE.match(line)
        if not match:
            continue
        share, dso, space, symbol = float(match[1]), match[2], match[3], match[4]
        if space == 'k':
            shares['kernel'] += share
        elif dso.endswith('.dll') and symbol.startswith('0x'):
            symbols.setdefault(dso, Symbols(dso))
            shares[dso + ' ' + symbols[dso].name(int(symbol, 16))] += share
        else:
            shares[dso + ' ' + symbol] += share
    for name, share in shares.most_common(int(sys.argv[2]) if len(sys.argv) > 2 else 15):
        print(f'{share:6.2f}%  {name}')


if __name__ == '__main__':
    main()
