"""A modem for the dialling tests, at the far end of a pseudo-terminal (socat runs it with the
terminal as its standard input and output). It appends every byte it receives to LOG and, unless
told to stay silent, answers "OK" to each "AT" line.

usage: fakemodem.py LOG answer|silent
"""
import os
import sys


def main():
    log_path, mode = sys.argv[1], sys.argv[2]
    pending = b''
    with open(log_path, 'ab', buffering=0) as log:
        while True:
            data = os.read(0, 1024)
            if not data:
                return
            log.write(data)
            pending += data
            *lines, pending = pending.replace(b'\n', b'\r').split(b'\r')
            if mode == 'answer' and any(line.strip().upper() == b'AT' for line in lines):
                os.write(1, b'AT\r\r\nOK\r\n')


if __name__ == '__main__':
    main()
