"""The sixteen balloon designs, one module each, in the order the program lists them."""

import importlib

NAMES = ["balon1", "balon2", "balon10", "balon11", "balon12", "balon13", "balon14", "balon15",
         "balon16", "balon17", "balon18", "balon19", "balon20", "balon22", "balon23", "balon24"]

BY_NAME = {name: importlib.import_module(f"designs.{name}") for name in NAMES}
