#!/usr/bin/python3
"""What the built dorviks.exe carries, read back from the file: its version record, its icon, its
manifest, its protections (the loader's, and the stack canaries that GCC compiles in) and no
build time. Usage: resources.py DORVIKS.EXE PIECE0.ICO"""
import bisect
import re
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
VERSION = "1.0.0.13"
STRINGS = {
    "CompanyName": "Harlun",
    "FileDescription": "The Dorviks",
    "FileVersion": VERSION,
    "InternalName": "dorviks",
    "LegalCopyright": "Harlun",
    "OriginalFilename": "dorviks.exe",
    "ProductName": "The Dorviks",
    "ProductVersion": VERSION,
}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def resources(image):
    """{type: {name: bytes}} of the file's resource section, first language of each."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        sys.exit("FAIL: not a PE file")
    sections = struct.unpack_from("<H", image, pe + 6)[0]
    optional_size = struct.unpack_from("<H", image, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from("<H", image, optional)[0] != 0x20B:
        sys.exit("FAIL: not a 64-bit program")
    rsrc_rva = struct.unpack_from("<I", image, optional + 112 + 2 * 8)[0]
    table = optional + optional_size
    spans = []
    for i in range(sections):
        _, size, rva, raw_size, raw = struct.unpack_from("<8sIIII", image, table + 40 * i)
        spans.append((rva, max(size, raw_size), raw))

    def at(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        sys.exit(f"FAIL: address {rva:#x} lies in no section")

    base = at(rsrc_rva)

    def directory(offset):
        named, ids = struct.unpack_from("<HH", image, base + offset + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", image, base + offset + 16 + 8 * i)
            if name & 0x80000000:
                length = struct.unpack_from("<H", image, base + (name & 0x7FFFFFFF))[0]
                start = base + (name & 0x7FFFFFFF) + 2
                name = image[start:start + 2 * length].decode("utf-16-le")
            yield name, target

    found = {}
    for kind, types in directory(0):
        for name, languages in directory(types & 0x7FFFFFFF):
            _, entry = next(directory(languages & 0x7FFFFFFF))
            rva, size = struct.unpack_from("<II", image, base + entry)
            found.setdefault(kind, {})[name] = image[at(rva):at(rva) + size]
    return found


def sections(image):
    """(name, rva, virtual size, raw offset, raw size) of each section, and the image base."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    count, optional_size = struct.unpack_from("<H", image, pe + 6)[0], struct.unpack_from("<H", image, pe + 20)[0]
    base = struct.unpack_from("<Q", image, pe + 24 + 24)[0]
    table = pe + 24 + optional_size
    found = []
    for i in range(count):
        name, size, rva, raw_size, raw = struct.unpack_from("<8sIIII", image, table + 40 * i)
        found.append((name.rstrip(b"\0").decode(), rva, size, raw, raw_size))
    return found, base


def imported(image):
    """{dll in lower case: set of function names} of the import directory."""
    spans, _ = sections(image)

    def at(rva):
        for _, start, size, raw, raw_size in spans:
            if start <= rva < start + max(size, raw_size):
                return raw + rva - start
        sys.exit(f"FAIL: address {rva:#x} lies in no section")

    def text(rva):
        start = at(rva)
        return image[start:image.index(b"\0", start)].decode()

    pe = struct.unpack_from("<I", image, 0x3C)[0]
    directory = struct.unpack_from("<I", image, pe + 24 + 112 + 1 * 8)[0]
    found = {}
    for entry in range(at(directory), len(image), 20):
        lookup, _, _, name, thunks = struct.unpack_from("<IIIII", image, entry)
        if name == 0:
            break
        names = found.setdefault(text(name).lower(), set())
        for thunk in range(at(lookup or thunks), len(image), 8):
            value = struct.unpack_from("<Q", image, thunk)[0]
            if value == 0:
                break
            if not value >> 63:
                names.add(text(value + 2))
    return found


def functions(image):
    """{address: name} of the functions in the COFF symbol table, empty once it is stripped."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    table, count = struct.unpack_from("<II", image, pe + 12)
    if table == 0 or count == 0:
        return {}
    spans, base = sections(image)
    strings = table + 18 * count
    found, i = {}, 0
    while i < count:
        raw_name, value, section, kind, _, auxiliary = struct.unpack_from("<8sIhHBB", image, table + 18 * i)
        if raw_name[:4] == b"\0\0\0\0":
            offset = strings + struct.unpack_from("<I", raw_name, 4)[0]
            name = image[offset:image.index(b"\0", offset)].decode()
        else:
            name = raw_name.rstrip(b"\0").decode()
        if section > 0 and kind & 0x30 == 0x20:
            found[base + spans[section - 1][1] + value] = name
        i += 1 + auxiliary
    return found


def check_stack_protector(image):
    """A canary in the functions of each part of the program (the core's rules and form, the
    Windows front end, the program's main), checked against a guard seeded from the system's
    random numbers: so GCC's -fstack-protector-strong reached every part."""
    check(b"*** stack smashing detected ***" in image, "the program has no stack protector's failure routine")
    seeds = imported(image).get("advapi32.dll", set()) | imported(image).get("msvcrt.dll", set())
    check(seeds & {"CryptGenRandom", "rand_s"}, "the stack protector's guard is seeded from no random source")
    named = functions(image)
    if not named:
        return
    failing = [address for address, name in named.items() if name == "__stack_chk_fail"]
    check(len(failing) == 1, "the program names no __stack_chk_fail")
    if not failing:
        return
    spans, base = sections(image)
    _, rva, size, raw, _ = next(s for s in spans if s[0] == ".text")
    code = image[raw:raw + size]
    starts = sorted(named)
    protected = set()
    # Every call of the failure routine is a direct call, E8 and a 32-bit displacement.
    at = code.find(b"\xe8")
    while at != -1:
        site = base + rva + at
        if site + 5 + struct.unpack_from("<i", code, at + 1)[0] == failing[0]:
            protected.add(named[starts[bisect.bisect_right(starts, site) - 1]])
        at = code.find(b"\xe8", at + 1)
    parts = {"the core": ("_ZN5logic", "_ZN4form", "_ZN4seam"), "the Windows front end": ("_ZN7windows",),
             "the program's main": ("wWinMain",)}
    for part, prefixes in parts.items():
        count = sum(1 for name in protected if name.startswith(prefixes))
        check(count > 0, f"no function of {part} checks a stack canary")
        print(f"{part}: {count} functions check a stack canary")
    # -fstack-protector-strong, not the plain one: a function with no character array but an
    # address taken of a local is protected too.
    check("_ZN5logic6Puzzle8SailBoatEv" in protected, "SailBoat has no canary: not -fstack-protector-strong")


def check_header(image):
    """Loaded anywhere (with the relocations that needs), high-entropy ASLR, no executable data,
    and no time stamp: two builds of the same sources give the same file."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    stamp, _, _, _, flags = struct.unpack_from("<IIIHH", image, pe + 8)
    check(stamp == 0, f"the file carries the time stamp {stamp:#x}")
    check(not flags & 0x0001, "the file's relocations are stripped")
    optional = pe + 24
    characteristics = struct.unpack_from("<H", image, optional + 70)[0]
    for bit, name in ((0x0020, "HIGH_ENTROPY_VA"), (0x0040, "DYNAMIC_BASE"), (0x0100, "NX_COMPAT")):
        check(characteristics & bit, f"DllCharacteristics {characteristics:#06x} lack {name}")
    relocations_rva, relocations_size = struct.unpack_from("<II", image, optional + 112 + 5 * 8)
    check(relocations_rva and relocations_size, "the file has no base relocations")


def version_blocks(data, offset=0, end=None):
    """The children of a VS_VERSIONINFO node: (key, value bytes, is text, children offset, end)."""
    end = len(data) if end is None else end
    while offset + 6 <= end:
        length, value_length, text = struct.unpack_from("<HHH", data, offset)
        if length == 0:
            break
        key_end = offset + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le")
        value = (key_end + 2 + 3) & ~3
        value_bytes = 2 * value_length if text else value_length
        children = (value + value_bytes + 3) & ~3
        yield key, data[value:value + value_bytes], bool(text), children, offset + length
        offset = (offset + length + 3) & ~3


def check_version(record):
    root = list(version_blocks(record))
    check(len(root) == 1 and root[0][0] == "VS_VERSION_INFO", "the version record has no VS_VERSION_INFO root")
    key, fixed, _, children, end = root[0]
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", fixed)
    check(signature == 0xFEEF04BD, "the version record has no fixed file information")
    for what, ms, ls in (("FILEVERSION", file_ms, file_ls), ("PRODUCTVERSION", product_ms, product_ls)):
        shown = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
        check(shown == VERSION, f"{what} is {shown}, not {VERSION}")
    file_type = struct.unpack_from("<I", fixed, 36)[0]
    check(file_type == 1, f"the file type is {file_type}, not an application")
    strings, translations = {}, []
    for key, value, _, grandchildren, block_end in version_blocks(record, children, end):
        if key == "StringFileInfo":
            for table, _, _, entries, table_end in version_blocks(record, grandchildren, block_end):
                language, codepage = int(table[:4], 16), int(table[4:], 16)
                check(codepage == 1200, f"the string table {table} is not in Unicode")
                for name, text, _, _, _ in version_blocks(record, entries, table_end):
                    strings[name] = text.decode("utf-16-le").rstrip("\0")
                translations.append((language, codepage))
        elif key == "VarFileInfo":
            for name, pairs, _, _, _ in version_blocks(record, grandchildren, block_end):
                if name == "Translation":
                    listed = [struct.unpack_from("<HH", pairs, i) for i in range(0, len(pairs), 4)]
                    check(listed == translations, f"Translation {listed} does not name the string tables {translations}")
    check(translations, "the version record has no string table")
    for name, text in STRINGS.items():
        check(strings.get(name) == text, f"{name} is {strings.get(name)!r}, not {text!r}")


def check_icon(found, ico):
    # The program's icon: its group names the same images as the first human's portrait file.
    groups = found.get(RT_GROUP_ICON, {})
    check(len(groups) == 1, f"{len(groups)} icon groups instead of one")
    if not groups:
        return
    group = next(iter(groups.values()))
    _, kind, count = struct.unpack_from("<HHH", group)
    file_count = struct.unpack_from("<H", ico, 4)[0]
    check(kind == 1 and count == file_count, "the icon group does not list the portrait's images")
    for i in range(min(count, file_count)):
        icon_id = struct.unpack_from("<H", group, 6 + 14 * i + 12)[0]
        size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
        check(found.get(RT_ICON, {}).get(icon_id) == ico[offset:offset + size],
              f"image {i} of the program's icon is not the first human's portrait")


def check_manifest(found):
    manifests = found.get(RT_MANIFEST, {})
    check(list(manifests) == [1], "the program has no manifest of its own (resource 1)")
    text = manifests.get(1, b"").decode("utf-8")
    common = re.search(r'name="Microsoft\.Windows\.Common-Controls"\s+version="6\.0\.0\.0"', text)
    check(common, "the manifest does not ask for the common controls 6")
    check("PerMonitorV2" in text and "true/pm" in text, "the manifest does not declare per-monitor DPI awareness")


def main():
    exe, ico = sys.argv[1], open(sys.argv[2], "rb").read()
    image = open(exe, "rb").read()
    found = resources(image)
    check_header(image)
    check_stack_protector(image)
    versions = list(found.get(RT_VERSION, {}).values())
    check(len(versions) == 1, f"{len(versions)} version records instead of one")
    if versions:
        check_version(versions[0])
    check_icon(found, ico)
    check_manifest(found)
    for message in failures:
        print("FAIL: " + message, file=sys.stderr)
    sys.exit(1 if failures else 0)


main()
