"""Which file DOS's COMMAND.COM starts for a command a user types: a
model of its rule, to hold the DOS archive and the FreeDOS package to.

    start(typed, version, current, path=())

typed is the command's first word as typed ("plimb", "PLIMB.EXE",
"C:\\UTIL\\PLIMB"); version DOS's major version; current and each of
path a Folder: a name and the file names in it.  The rule:

- DOS folds the name to upper case and cuts the part before the dot to
  8 characters, the extension to 3.
- A name with a drive or folder in it is looked for in that folder
  alone; any other in the current folder, then in each folder of PATH,
  in order.  The model knows the folders by name: the typed folder must
  be one of those given.
- In each folder the first that exists of NAME.COM, NAME.EXE, NAME.BAT
  is started: a .COM before an .EXE before a .BAT.
- DOS 2 ignores a typed extension: PLIMB.EXE starts PLIMB.COM where
  both are.  DOS 3 and later honour it: .COM, .EXE or .BAT finds that
  file alone, any other extension nothing.

What it cannot show: the shell's own commands (DIR, COPY...), which
come before any file; a file's contents (DOS starts an .EXE named .COM
by its header); 4DOS's, NDOS's or OS/2's other extensions (.BTM, .CMD).

faults() holds a folder, an unpacked DOS archive or the FreeDOS
package's BIN, to the names a sysop types (TYPED).
"""

EXTENSIONS = ("COM", "EXE", "BAT")

# What a sysop types to run plimb, and what each must start on DOS 2
# and on DOS 3 and later: PLIMB.EXE, the program for every PC, or
# nothing.  README.md names the program PLIMB (PLIMB.EXE).
TYPED = [
    ("PLIMB", "PLIMB.EXE", "PLIMB.EXE"),
    ("plimb", "PLIMB.EXE", "PLIMB.EXE"),
    ("Plimb", "PLIMB.EXE", "PLIMB.EXE"),
    ("PLIMB.EXE", "PLIMB.EXE", "PLIMB.EXE"),
    ("plimb.exe", "PLIMB.EXE", "PLIMB.EXE"),
    # An older version's name, and what a sysop may try.
    ("PLIMB.COM", "PLIMB.EXE", None),
    ("plimb.com", "PLIMB.EXE", None),
    ("PLIMB.BAT", "PLIMB.EXE", None),
]


class Folder:
    def __init__(self, name, files):
        self.name = name.upper()
        self.files = {f.upper() for f in files}


def dos_name(name):
    """The name as DOS looks it up: upper case, cut to 8.3."""
    base, dot, extension = name.upper().partition(".")
    return base[:8], extension[:3] if dot else None


def start(typed, version, current, path=()):
    """(folder name, file name) of the file COMMAND.COM starts, or None
    for "Bad command or file name"."""
    cut = max(typed.rfind("\\"), typed.rfind(":"))
    if cut >= 0:
        where = typed[:cut + 1].rstrip("\\").upper()
        folders = [f for f in (current,) + tuple(path) if f.name == where]
        if not folders:
            raise ValueError("the model knows no folder %s" % where)
        folders = folders[:1]
    else:
        folders = [current] + list(path)
    base, extension = dos_name(typed[cut + 1:])
    if extension is None or version < 3:
        tried = EXTENSIONS
    elif extension in EXTENSIONS:
        tried = (extension,)
    else:
        return None
    for folder in folders:
        for e in tried:
            if "%s.%s" % (base, e) in folder.files:
                return folder.name, "%s.%s" % (base, e)
    return None


def faults(files, current=None):
    """What is wrong with a folder of the files, for a sysop who types
    TYPED: a name that starts another file than TYPED says, on DOS 2 or
    later; and any second file that a command named PLIMB can start,
    which either runs in place of PLIMB.EXE or is never run by that name.
    With current, the folder is on PATH and current is where the sysop
    types (the FreeDOS package's BIN)."""
    folder = Folder("C:\\PLIMB", files)
    if current is None:
        where, path = folder, ()
    else:
        where, path = Folder("C:\\", current), (folder,)
    found = []
    for typed, on_dos_2, on_dos_3 in TYPED:
        for version, dos, want in ((2, "DOS 2", on_dos_2), (3, "DOS 3 and later", on_dos_3)):
            got = start(typed, version, where, path)
            got = got and got[1]
            if got != want:
                found.append("%s on %s starts %s, not %s"
                             % (typed, dos, got or "nothing", want or "nothing"))
    for name in sorted(folder.files):
        if name != "PLIMB.EXE" and dos_name(name)[0] == "PLIMB" and dos_name(name)[1] in EXTENSIONS:
            found.append("%s: a second program that PLIMB names" % name)
    return found

