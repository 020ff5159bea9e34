# Empty dependencies file for kitty.
# This may be replaced when dependencies are built.
