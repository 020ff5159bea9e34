file(REMOVE_RECURSE
  "libkitty.a"
)
