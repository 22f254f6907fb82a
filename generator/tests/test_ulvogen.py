#!/usr/bin/env python3
"""Golden and table tests of the proxy generator.

    test_ulvogen.py            run the tests
    test_ulvogen.py --update   rewrite the golden files from the current generator
"""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
import ulvogen  # noqa: E402

FIXTURE = os.path.join(ROOT, "tests", "proxy")
GOLDEN = os.path.join(HERE, "golden")
GEN = os.path.join(os.path.dirname(HERE), "ulvogen.py")


def generate(proxy_dir, out, *extra):
    return subprocess.run([sys.executable, GEN, "--proxy-dir", proxy_dir, "--out", out, "--c-header", "KitProbeC.h",
                           *extra], capture_output=True, text=True)


def tree(root):
    files = {}
    for dirpath, _, names in os.walk(root):
        for n in names:
            p = os.path.join(dirpath, n)
            with open(p, encoding="utf-8") as f:
                files[os.path.relpath(p, root)] = f.read()
    return files


class Golden(unittest.TestCase):
    def test_outputs_match_golden_files(self):
        with tempfile.TemporaryDirectory() as out:
            r = generate(FIXTURE, out)
            self.assertEqual(r.returncode, 0, r.stderr)
            got, want = tree(out), tree(GOLDEN)
            self.assertEqual(sorted(got), sorted(want))
            for name in want:
                self.assertEqual(got[name], want[name], f"{name} differs from its golden file")

    def test_list_names_every_output_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as out:
            r = generate(FIXTURE, out, "--list")
            self.assertEqual(r.returncode, 0, r.stderr)
            listed = sorted(os.path.relpath(p, out) for p in r.stdout.split())
            self.assertEqual(listed, sorted(tree(GOLDEN)))
            self.assertEqual(os.listdir(out), [])

    def test_unchanged_outputs_are_not_rewritten(self):
        with tempfile.TemporaryDirectory() as out:
            generate(FIXTURE, out)
            path = os.path.join(out, "include", "KitProbe.h")
            os.utime(path, (1, 1))
            generate(FIXTURE, out)
            self.assertEqual(os.stat(path).st_mtime, 1)

    def test_each_class_is_planned_once(self):
        calls = []
        real = ulvogen.plan

        def counting(d, model):
            calls.append(d.name)
            return real(d, model)
        ulvogen.plan = counting
        try:
            with tempfile.TemporaryDirectory() as out:
                self.assertEqual(ulvogen.main(["--proxy-dir", FIXTURE, "--out", out, "--c-header", "KitProbeC.h"]), 0)
        finally:
            ulvogen.plan = real
        described = [f for _, _, fs in os.walk(FIXTURE) for f in fs if f.endswith(".desc")]
        self.assertEqual(sorted(calls), sorted(f[:-len(".desc")] for f in described))


class Batches(unittest.TestCase):
    def test_every_member_tests_come_in_bounded_deterministic_files(self):
        n = ulvogen.TESTS_PER_FILE
        # Two subsystems given interleaved: each file holds at most n classes, a
        # subsystem's classes stay together and in description order.
        descs = [ulvogen.ClassDesc(name=f"C{i:03d}", path="", subsystem="ab"[i % 2]) for i in range(2 * n + 5)]
        batches = ulvogen.test_batches(descs)
        self.assertEqual([len(b) for b in batches], [n, n, 5])
        names = [d.name for b in batches for d in b]
        self.assertEqual(names, [d.name for d in descs if d.subsystem == "a"] + [d.name for d in descs if d.subsystem == "b"])
        self.assertEqual(names, [d.name for b in ulvogen.test_batches(list(descs)) for d in b])
        self.assertEqual(ulvogen.test_batches([]), [])


def plan_of(text, extra=()):
    """Plans the class described by text (next to the descriptions in extra;
    a name ending in .shape is a shape file)."""
    with tempfile.TemporaryDirectory() as d:
        names = []
        for name, body in (("Probe", text),) + tuple(extra):
            p = os.path.join(d, name if name.endswith(".shape") else name + ".desc")
            with open(p, "w") as f:
                f.write(textwrap.dedent(body))
            if p.endswith(".desc"):
                names.append(p)
        shapes = ulvogen.find_shapes([d])
        descs = [ulvogen.parse_desc(p, "x", shapes) for p in names]
        ulvogen.resolve_takes(descs)
        model = ulvogen.Model(descs)
        return model.plan(descs[0]).members, model, descs[0]


class Mapping(unittest.TestCase):
    def test_type_mapping(self):
        m = ulvogen.Model([])
        cases = [  # (JNI type, argument C++ type or None, result C++ type or None)
            ("Z", "short", "short"), ("B", "signed char", "signed char"), ("S", "short", "short"),
            ("I", "int", "int"), ("J", "long long", "long long"), ("F", "float", "float"),
            ("D", "double", "double"), ("C", None, None),
            ("Ljava/lang/String;", "JString", "JString"), ("[Ljava/lang/String;", "JStringArray", "JStringArray"),
            ("[B", "CharArray", "CharArray"), ("[S", "ShortArray", "ShortArray"), ("[I", None, "IntArray"),
            ("[F", "FloatArray", "FloatArray"), ("[D", "DoubleArray", "DoubleArray"), ("[Z", None, "ShortArray"),
            ("[J", None, None), ("[[D", None, None), ("Ljava/util/BitSet;", "BitSet", "BitSet"),
            ("Ljava/util/Vector;", "Vector", "Vector"), ("Ljava/lang/Object;", None, None),
        ]
        for t, arg, res in cases:
            with self.subTest(t=t):
                a, r = m.arg_type(t, False), m.result_type(t)
                self.assertEqual(a.cpp if a else None, arg)
                self.assertEqual(r.cpp if r else None, res)

    def test_c_header_spells_java_long_for_c89(self):
        _, model, d = plan_of("""
            class a/Probe
            wide (JI)J
            """)
        header = ulvogen.gen_c_header([d], model)
        self.assertIn("ULVO_EXPORT ulvo_long Probe_wide(Probe* h, ulvo_long p0, int p1);", header)
        self.assertNotIn("long long", header)

    def test_overloads_and_constructors_are_numbered_in_declaration_order(self):
        members, _, _ = plan_of("""
            class a/Probe
            <init> (I)V
            copy
            get (I)I
            put (I)V
            get ()I
            get ([[D)I nofunc
            static get (J)I
            """)
        flats = [m.flat for m in members if m.flat]
        self.assertEqual(flats, ["Probe_Create_1", "Probe_Create_2", "Probe_get", "Probe_put", "Probe_get_1",
                                 "Probe_get_2"])
        idents = [m.ident for m in members if m.ident]
        self.assertEqual(idents, ["id_init", "id_get", "id_put", "id_get_1", "id_get_2", "id_get_3"])

    def test_no_argument_constructor_is_create_and_abstract_mirrors_create_nothing(self):
        members, _, _ = plan_of("""
            class a/Probe
            kind abstract
            <init> ()V
            <init> (Ljava/lang/String;)V
            """)
        ctors = [(m.flat, m.ctor_kind) for m in members]
        self.assertEqual(ctors, [("Probe_Create", "abstract"), ("Probe_Create_1", "abstract")])

    def test_irregular_flat_names_and_filled_buffers(self):
        members, _, _ = plan_of("""
            class a/Probe
            default
            copy cname=Probe_Create_2
            read ([BI)I fills=1
            """)
        self.assertEqual([m.flat for m in members], ["Probe_Create", "Probe_Create_2", "Probe_read"])
        self.assertEqual(members[2].params[0].wrapper, "Fill")

    def test_methods_may_be_named_like_statements(self):
        members, _, d = plan_of("""
            class a/Probe
            base (I)I
            static copy ()V
            array ()[I
            """)
        self.assertEqual([(m.row.name, m.row.static) for m in members], [("base", False), ("copy", True), ("array", False)])
        self.assertEqual((d.base, d.array), ("BaseJavaClass", False))

    def test_proxies_and_their_arrays_map_by_class_path(self):
        members, _, _ = plan_of("""
            class a/Probe
            take (La/Item;[La/Item;)[La/Item;
            """, extra=(("Item", "class a/Item\narray\n"),))
        m = members[0]
        self.assertEqual([p.cpp for p in m.params], ["Item", "ItemArray"])
        self.assertEqual(m.result.cpp, "ItemArray")

    def test_taken_rows_stand_in_place_and_keep_their_flags(self):
        master = """\
            class a/Master
            first  ()I
            second (I)V
            read   ([BI)I fills=1
            fourth ()V
            fifth  ()D
            """
        members, _, desc = plan_of("""\
            class a/Probe
            <init> ()V
            take Master 4-5 1
            own    (J)V
            take Master 2-3
            """, extra=(("Master", master),))
        self.assertEqual([r.name for r in desc.rows],
                         ["<init>", "fourth", "fifth", "first", "own", "second", "read"])
        read = next(m for m in members if m.row.name == "read")
        self.assertEqual(read.row.fills, [1])
        self.assertEqual(read.flat, "Probe_read")
        # A whole table, and takes of takes.
        _, _, whole = plan_of("class a/Probe\ntake Mid\n", extra=(
            ("Master", master), ("Mid", "class a/Mid\ntake Master 5\nmine ()V\n")))
        self.assertEqual([r.name for r in whole.rows], ["fifth", "mine"])

    def test_family_shapes_fill_in_what_varies(self):
        shape = """\
            # a command of the family: its interface path and its response
            class a/cmd/{class}
            base {base}
            get{what} ()I
            take Common
            """
        _, _, desc = plan_of("shape Command base=Common what=Position\n", extra=(
            ("Command.shape", shape), ("Common", "class a/Common\nsend ()V\n")))
        self.assertEqual((desc.jpath, desc.base), ("a/cmd/Probe", "Common"))
        self.assertEqual([r.name for r in desc.rows], ["getPosition", "send"])

    def test_shape_filters_derive_names_from_one_value(self):
        shape = """\
            class a/{cmd:lower}/{class}
            {cmd:lowerfirst} ()V
            """
        cases = [("GetPosition", "a/getposition/Probe", "getPosition"),
                 ("SaveToEEPROM", "a/savetoeeprom/Probe", "saveToEEPROM"),
                 ("x", "a/x/Probe", "x")]
        for cmd, jpath, op in cases:
            with self.subTest(cmd=cmd):
                _, _, desc = plan_of(f"shape S cmd={cmd}\n", extra=(("S.shape", shape),))
                self.assertEqual((desc.jpath, [r.name for r in desc.rows]), (jpath, [op]))
        # A shape may use another, handing its own values on.
        _, _, desc = plan_of("shape Outer cmd=SetSpeed\n", extra=(
            ("Outer.shape", "shape S cmd={cmd}\n"), ("S.shape", shape)))
        self.assertEqual(desc.jpath, "a/setspeed/Probe")

    def test_forwarding_java_classes_hand_their_calls_to_the_superclass(self):
        _, model, desc = plan_of("""
            class a/Probe
            base Worker
            java forward perform
            <init> (I)V
            get (Ljava/lang/String;)I
            put (II)V
            text ()Ljava/lang/String;
            """, extra=(("Worker", "class a/Worker\njava handwritten\n<init> (I)V\n"),))
        java = ulvogen.gen_java(desc, model)
        for line in ['public Probe(int a0) { super(a0); }',
                     'public int get(java.lang.String a0) { return (Integer) perform("get", (Object) a0); }',
                     'public void put(int a0, int a1) { perform("put", (Object) a0, (Object) a1); }',
                     'public java.lang.String text() { return (java.lang.String) perform("text"); }']:
            self.assertIn(line, java)
        self.assertNotIn("CallLog.record", java)
        # The every-member test only constructs it: its work depends on the superclass.
        test = "\n".join(ulvogen.gen_member_test(model.plan(desc), model))
        self.assertNotIn("tk::member", test)

    def test_bases_of_simulated_models_refuse_on_them_before_answering(self):
        _, model, desc = plan_of("""
            class a/Probe
            kind abstract
            java generated refuse-simulated
            <init> ()V
            get (I)I
            put (I)V
            static version ()I
            """)
        java = ulvogen.gen_java(desc, model)
        for line in ['public int get(int a0) { StandIns.refuseSimulated(this, "get"); CallLog.record(this, "get", (Object) a0);',
                     'public void put(int a0) { StandIns.refuseSimulated(this, "put"); CallLog.record(this, "put", (Object) a0); }',
                     'public static int version() { CallLog.record(null, "version");',
                     'public Probe() { CallLog.record(this, "<init>"); }']:
            self.assertIn(line, java)
        # Without the flag a plain class answers every object.
        _, model, desc = plan_of("class a/Probe\nget (I)I\n")
        self.assertNotIn("refuseSimulated", ulvogen.gen_java(desc, model))

    def test_bad_takes_and_shapes_are_reported(self):
        master = ("Master", "class a/Master\nfirst ()I\nsecond ()I\n")
        cases = [
            ("class a/Probe\ntake Nobody\n", (), "take Nobody: no such described class"),
            ("class a/Probe\ntake Master 2-3\n", (master,), "Master has 2 rows"),
            ("class a/Probe\ntake Master 3-2\n", (master,), "is not a range of rows"),
            ("class a/Probe\ntake Master x\n", (master,), "x is not a row position"),
            ("class a/Probe\ntake Other\n", (("Other", "class a/Other\ntake Probe\n"),),
             "rows taken in a cycle"),
            ("class a/Probe\nshape Missing\n", (), "no Missing.shape"),
            ("class a/Probe\nshape S\n", (("S.shape", "get{what} ()I\n"),), "shape S needs what=..."),
            ("class a/Probe\nshape S what\n", (("S.shape", "x ()I\n"),), "what is not key=value"),
            ("class a/Probe\nshape S what=A\n", (("S.shape", "{what:upper} ()I\n"),), "unknown filter upper"),
            ("class a/Probe\njava forward\n", (), "java forward needs the inherited Java method"),
            ("class a/Probe\njava generated refuse\n", (), "java generated takes only refuse-simulated"),
            # A taken or shaped row that does not fit the taker names the file it is written in.
            ("class a/Probe\nkind interface\ntake Master\n", (("Master", "class a/Master\n<init> ()V\n"),),
             "Probe.desc: row ", "Master.desc:2: an interface has no constructor"),
            ("class a/Probe\nshape S\n", (("S.shape", "\nget ()[[D\n"),), "S.shape:2: get has types"),
        ]
        for text, extra, *messages in cases:
            with self.subTest(message=messages[-1]):
                with self.assertRaises(ulvogen.DescError) as cm:
                    plan_of(text, extra)
                for message in messages:
                    self.assertIn(message, str(cm.exception))

    def test_bad_descriptions_are_reported_with_their_line(self):
        cases = [
            ("class a/Probe\nget (I\n", "bad JNI signature"),
            ("class a/Probe\nbase Nowhere\n", "unknown base Nowhere"),
            ("class a/Probe\nread (I)I fills=1\n", "fills=1 does not name an array parameter"),
            ("class a/Probe\nkind interface\n<init> ()V\n", "an interface has no constructor"),
            ("class a/Probe\nget (I)I shiny\n", "unknown flag shiny"),
            ("get (I)I\n", "no class line"),
            ("class a/Probe\nget\n", "get: neither a statement nor a row"),
            ("class a/Probe\nget (La/Missing;)I\n", "get has types without a conversion (La/Missing;)"),
            ("class a/Probe\nget ()[[D\n", "get has types without a conversion ([[D)"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(ulvogen.DescError) as cm:
                    plan_of(text)
                self.assertIn(message, str(cm.exception))


if __name__ == "__main__":
    if "--update" in sys.argv:
        import shutil
        shutil.rmtree(GOLDEN, ignore_errors=True)
        r = generate(FIXTURE, GOLDEN)
        print(r.stderr or f"golden files written to {GOLDEN}")
        sys.exit(r.returncode)
    unittest.main()
