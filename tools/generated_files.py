"""Where a generator's files go: written into the folder it is given (only the files that
changed), or, with --check, compared with what is there and nothing written.

    out = GeneratedFiles.from_argv(sys.argv, default_folder)
    out.put("Name.json", text)
    sys.exit(out.finish("tools/make_thing.py"))
"""
import os
import sys


def option(argv, name, default):
    if name in argv:
        i = argv.index(name)
        if i + 1 < len(argv):
            return argv[i + 1]
    return default


class GeneratedFiles:
    def __init__(self, folder, check):
        self.folder = folder
        self.check = check
        self.stale = []

    @classmethod
    def from_argv(cls, argv, default_folder):
        return cls(option(argv, "--out", default_folder), "--check" in argv[1:])

    def put(self, name, data):
        """Writes (or checks) one file; `name` is a plain file name the generator chose."""
        if isinstance(data, str):
            data = data.encode("utf-8")
        path = os.path.join(self.folder, name)
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    return
        except OSError:
            pass
        if self.check:
            self.stale.append(path)
            return
        os.makedirs(self.folder, exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def finish(self, tool):
        for path in self.stale:
            print("out of date: %s (run %s)" % (path, tool), file=sys.stderr)
        return 1 if self.stale else 0
