# Empty compiler generated dependencies file for kittypen.
# This may be replaced when dependencies are built.
