#!/usr/bin/env python3
# Writes content/musicas/batida.wav: two seconds of a 60 Hz bass tone, mono,
# 16-bit at 22050 Hz, with its title and artist tags.
import math
import struct
import sys

taxa, segundos, freq = 22050, 2, 60
amostras = b"".join(
    struct.pack("<h", int(0.8 * 32767 * math.sin(2 * math.pi * freq * i / taxa))) for i in range(taxa * segundos)
)


def entrada(tag, texto):
    dados = texto.encode() + b"\0"
    if len(dados) % 2:
        dados += b"\0"
    return tag + struct.pack("<I", len(dados)) + dados


info = b"INFO" + entrada(b"INAM", "Batida de Teste") + entrada(b"IART", "Garagem")
fmt = struct.pack("<HHIIHH", 1, 1, taxa, taxa * 2, 2, 16)
corpo = (
    b"WAVE"
    + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    + b"LIST" + struct.pack("<I", len(info)) + info
    + b"data" + struct.pack("<I", len(amostras)) + amostras
)
destino = sys.argv[1] if len(sys.argv) > 1 else "content/musicas/batida.wav"
with open(destino, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", len(corpo)) + corpo)
