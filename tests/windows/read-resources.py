#!/usr/bin/python3
"""What Windows reads from a program's header and resource section, a fact a line:
subsystem (windows or console), each icon size of its first icon group, its version strings,
and its manifest last, whole.
  read-resources.py PROGRAM.exe
"""
import struct
import sys

import pefile

RT_GROUP_ICON, RT_MANIFEST = 14, 24

program = pefile.PE(sys.argv[1])
subsystems = {2: "windows", 3: "console"}
print("subsystem", subsystems.get(program.OPTIONAL_HEADER.Subsystem, "other"))


def first_resource(type_id):
    if not hasattr(program, "DIRECTORY_ENTRY_RESOURCE"):
        return None
    for kind in program.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == type_id:
            data = kind.directory.entries[0].directory.entries[0].data.struct
            return program.get_data(data.OffsetToData, data.Size)
    return None


group = first_resource(RT_GROUP_ICON)
if group:
    _, _, count = struct.unpack_from("<HHH", group)
    for at in range(count):
        width = group[6 + 14 * at]
        print("icon", width or 256)

for info in getattr(program, "FileInfo", []):
    for entry in info:
        for table in getattr(entry, "StringTable", []):
            for key, value in table.entries.items():
                print("string", key.decode(), value.decode())

manifest = first_resource(RT_MANIFEST)
if manifest:
    print("manifest")
    print(manifest.decode("utf-8"))
