#!/usr/bin/python3
"""Redraws the three painted figures (art/src/*.svg) from their scripts in this folder."""

import predatore_diagonale
import predatore_orizzontale
import pesciolino

if __name__ == "__main__":
    print("hunter's tail tip drawn at", predatore_diagonale.place_tip())
    for module in (predatore_orizzontale, pesciolino):
        with open(module.OUT, "w") as f:
            f.write(module.build())
    print("drawn: predatore_diagonale.svg, predatore_orizzontale.svg, pesciolino.svg")
