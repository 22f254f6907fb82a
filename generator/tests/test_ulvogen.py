#!/usr/bin/env python3
"""Golden and table tests of the proxy generator.

    test_ulvogen.py            run the tests
    test_ulvogen.py --update   rewrite the golden files from the current generator
"""
import contextlib
import io
import os
import re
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
        real = ulvogen.planning.plan

        def counting(d, model):
            calls.append(d.name)
            return real(d, model)
        ulvogen.planning.plan = counting
        try:
            with tempfile.TemporaryDirectory() as out:
                self.assertEqual(ulvogen.main(["--proxy-dir", FIXTURE, "--out", out, "--c-header", "KitProbeC.h"]), 0)
        finally:
            ulvogen.planning.plan = real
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



class Tree(unittest.TestCase):
    """Checks of the library's own descriptions and what they generate."""

    def test_a_class_holds_only_the_static_fields_it_writes_or_names(self):
        # The static fields each generated proxy looks up (and caches, when
        # they are numbers), read from its header ...
        proxy_dir = os.path.join(ROOT, "proxy")
        held = {}
        with tempfile.TemporaryDirectory() as out:
            r = subprocess.run([sys.executable, GEN, "--proxy-dir", proxy_dir, "--out", out],
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            for name, text in tree(os.path.join(out, "include")).items():
                fields = re.search(r"^    jfieldID (.*);$", text, re.M)
                if fields:
                    held[name[:-len(".h")]] = {f.strip()[len("fid_"):] for f in fields.group(1).split(",")}
        # ... against the field rows written in the class's own description and
        # those that a `take` line of it names among its rows.
        descs = ulvogen.load(proxy_dir)
        own = {}
        for d in descs:
            own[d.name] = {r.name for r in d.rows if isinstance(r, ulvogen.Row) and r.what == "field"
                           and r.origin == d.path}
        written = {d.name: [r for r in d.rows if isinstance(r, ulvogen.Take) and r.spans
                            and re.fullmatch(re.escape(d.path) + r":\d+", r.where)] for d in descs}
        ulvogen.resolve_takes(descs)
        by_name = {d.name: d for d in descs}
        for d in descs:
            for t in written[d.name]:
                own[d.name] |= {r.name for r in ulvogen.taken_rows(t, by_name[t.source]) if r.what == "field"}
        self.assertIn("SetResponseMode", held)
        for name, fields in sorted(held.items()):
            with self.subTest(cls=name):
                self.assertLessEqual(fields, own[name])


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
        header = ulvogen.gen_c_header([d], model, ulvogen.Options())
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

    def test_a_name_declared_again_keeps_its_ancestors_other_overloads(self):
        # Probe derives from Mid, Mid from Top; Mid's get(int) hides Top's get() but for Mid's
        # using-declaration.  A class needs `using Base::name;` where it declares a member function
        # name that an ancestor has with other C++ parameters.
        top = ("Top", """\
            class a/Top
            <init> ()V
            get    ()I
            put    (I)V
            flag   (Z)V
            size   ()I
            raw    ()[[D  nofunc
            static make ()La/Top;
            """)
        mid = ("Mid", "class a/Mid\nbase Top\n<init> (I)V\nget (I)I\nsize ()I\n")
        cases = [  # (Probe's rows, the names it gets using-declarations of)
            ("", []),                                   # declares nothing: inherits Mid's, usings included
            ("get ()I", ["get"]),                       # overrides Top's get(), Mid's get(int) stays
            ("get (J)I", ["get"]),                      # both ancestors' through Mid
            ("get (I)I\nget ()I", []),                  # overrides every overload
            ("put (I)V", []),                           # the same parameters only
            ("put (J)V\nother ()V\nget ()I", ["put", "get"]),  # in declaration order
            ("flag (S)V", []),                          # Java short and boolean: both C++ short
            ("flag (I)V", ["flag"]),
            ("size ()J", []),                           # another result, the same parameters
            ("<init> ()V\n<init> (J)V", []),            # constructors are not inherited
            ("raw ()I", []),                            # Top's raw declares no function
            ("get (Ljava/lang/String;)I nofunc", []),   # nor does this one
            ("make (I)La/Top;", ["make"]),              # static in Java, a member function in C++
            ("static make (I)La/Top;", ["make"]),
        ]
        for rows, usings in cases:
            with self.subTest(rows=rows):
                _, model, desc = plan_of("class a/Probe\nbase Mid\n" + rows + "\n", extra=(top, mid))
                self.assertEqual(model.plan(desc).usings, usings)
                self.assertEqual((model.plan(model.descs["Mid"]).usings, model.plan(model.descs["Top"]).usings),
                                 (["get"], []))
                header = ulvogen.gen_header(model.plan(desc))
                self.assertEqual(re.findall(r"^    using (\S+);$", header, re.M), [f"Mid::{n}" for n in usings])
        # Every overload callable on the class is checked at compile time through its own type,
        # where the class or an ancestor declares the name again.
        _, model, desc = plan_of("class a/Probe\nbase Mid\nput (J)V\n", extra=(top, mid))
        self.assertEqual({n: [(c.name, m.row.sig) for c, m in found] for n, found in model.overloads(desc).items()},
                         {"get": [("Mid", "(I)I"), ("Top", "()I")], "size": [("Mid", "()I")],
                          "put": [("Probe", "(J)V"), ("Top", "(I)V")], "flag": [("Top", "(Z)V")],
                          "make": [("Top", "()La/Top;")]})
        checks = ulvogen.gen_overload_checks(desc, model)
        self.assertEqual([c for c in checks if c.startswith("static_assert")], [
            "static_assert(std::is_same_v<decltype(std::declval<::Probe&>().put(std::declval<long long>())), void>);",
            "static_assert(std::is_same_v<decltype(std::declval<::Probe&>().put(std::declval<int>())), void>);",
            "static_assert(std::is_same_v<decltype(std::declval<::Probe&>().get(std::declval<int>())), int>);",
            "static_assert(std::is_same_v<decltype(std::declval<::Probe&>().get()), int>);"])
        self.assertEqual(ulvogen.gen_overload_checks(model.descs["Top"], model), [])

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
            take Master fourth..fifth first
            own    (J)V
            take Master second..read
            """, extra=(("Master", master),))
        self.assertEqual([r.name for r in desc.rows],
                         ["<init>", "fourth", "fifth", "first", "own", "second", "read"])
        read = next(m for m in members if m.row.name == "read")
        self.assertEqual(read.row.fills, [1])
        self.assertEqual(read.flat, "Probe_read")
        # A whole table, and takes of takes.
        _, _, whole = plan_of("class a/Probe\ntake Mid\n", extra=(
            ("Master", master), ("Mid", "class a/Mid\ntake Master fifth\nmine ()V\n")))
        self.assertEqual([r.name for r in whole.rows], ["fifth", "mine"])

    def test_taken_rows_are_named_by_member_and_overloads_by_their_parameters(self):
        master = ("Master", """\
            class a/Master
            <init> ()V
            <init> (I)V
            copy
            get    ()I
            get    (I)I
            static get (J)Ljava/lang/String;
            put    (I)V
            field int LIMIT
            """)
        cases = [  # (take, the rows it gets as (name, signature))
            ("<init>()..<init>(I)", [("<init>", "()V"), ("<init>", "(I)V")]),
            ("copy put", [("", ""), ("put", "(I)V")]),
            ("get(I) get()I", [("get", "(I)I"), ("get", "()I")]),
            ("get(J)..LIMIT", [("get", "(J)Ljava/lang/String;"), ("put", "(I)V"), ("LIMIT", "")]),
        ]
        for take, rows in cases:
            with self.subTest(take=take):
                _, _, desc = plan_of(f"class a/Probe\ntake Master {take}\n", extra=(master,))
                self.assertEqual([(r.name, r.sig) for r in desc.rows], rows)

    def test_static_fields_come_only_where_a_class_writes_or_names_them(self):
        master = ("Master", """\
            class a/Master
            kind interface
            send (I)V
            field int MODE_OFF = 0
            field int MODE_ON = 1
            """)
        shape = ("Impl.shape", "class a/{class}\n<init> ()V\ntake {iface}\n")
        cases = [  # (description, the rows it gets, the cached static values its header holds)
            ("class a/Probe\ntake Master\n", ["send"], []),
            ("shape Impl iface=Master\n", ["<init>", "send"], []),
            ("class a/Probe\ntake Master send..MODE_OFF\n", ["send", "MODE_OFF"], ["MODE_OFF"]),
            ("class a/Probe\ntake Master MODE_ON\n", ["MODE_ON"], ["MODE_ON"]),
            ("class a/Probe\ntake Master\nfield int MODE_OFF\n", ["send", "MODE_OFF"], ["MODE_OFF"]),
        ]
        for text, rows, cached in cases:
            with self.subTest(text=text):
                _, model, desc = plan_of(text, extra=(master, shape))
                self.assertEqual([r.name for r in desc.rows], rows)
                header = ulvogen.gen_header(model.plan(desc))
                self.assertEqual(bool(cached), "Static constants" in header)
                for name in ("MODE_OFF", "MODE_ON"):
                    self.assertEqual(f"int {name};" in header, name in cached, name)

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

    def test_plain_classes_fail_as_not_simulated_unless_plain_answers_are_on(self):
        # Each member asks the stand-in's runtime with its JNI signature (which refuses, or
        # answers plainly); constructors only record.
        _, model, desc = plan_of("""
            class a/Probe
            kind abstract
            <init> (I)V
            get (I)I
            put ([Ljava/lang/String;)V
            static version ()Ljava/lang/String;
            """)
        java = ulvogen.gen_java(desc, model)
        for line in ['public Probe(int a0) { CallLog.record(this, "<init>", (Object) a0); }',
                     'public int get(int a0) { return (Integer) StandIns.member(this, "get", "(I)I", (Object) a0); }',
                     'public void put(java.lang.String[] a0) { StandIns.member(this, "put", "([Ljava/lang/String;)V", '
                     '(Object) a0); }',
                     'public static java.lang.String version() { return (java.lang.String) '
                     'StandIns.staticMember(Probe.class, "version", "()Ljava/lang/String;"); }']:
            self.assertIn(line, java)
        self.assertNotIn("standInRecord", java)
        self.assertNotIn("standInDevice", java)

    def test_records_keep_what_their_setters_and_constructors_give(self):
        base = ("Base", """
            class a/Base
            java generated record
            <init> ()V
            <init> (IDLjava/lang/String;)V  keeps=Count,-,Name
            <init> (J)V
            getCount ()I
            setCount (I)V
            getName ()Ljava/lang/String;
            isOn ()Z
            setSwitchedOn (Z)V  keeps=On
            setSpeed (I)V
            getLevel ()D
            setLevel (I)V
            describe ()Ljava/lang/String;
            """)
        _, model, desc = plan_of("class a/Probe\nbase Base\n<init> ()V\ngetTag ()[D\nsetTag ([D)V\n", extra=(base,))
        base_desc = model.descs["Base"]
        props = ulvogen.java.record_properties(base_desc, model)
        # Pairs of one type, a getter a constructor names, and an irregular pair named by keeps=;
        # not a setter alone, a pair of two types or any other member.
        self.assertEqual(props, {"Count": "I", "Name": "Ljava/lang/String;", "On": "Z"})
        java = ulvogen.gen_java(base_desc, model)
        for line in ['protected final com.corvane.standin.Record standInRecord = new com.corvane.standin.Record();',
                     'public Base() { CallLog.record(this, "<init>"); }',
                     'standInRecord.keep("Count", a0); standInRecord.keep("Name", a2); }',
                     '(Object) a0); standInRecord.unattributed(); }',
                     'public int getCount() { return (Integer) standInRecord.get(this, "getCount", "()I", "Count"); }',
                     'public void setCount(int a0) { standInRecord.set(this, "setCount", "Count", a0); }',
                     'public boolean isOn() { return (Boolean) standInRecord.get(this, "isOn", "()Z", "On"); }',
                     'public void setSwitchedOn(boolean a0) { standInRecord.set(this, "setSwitchedOn", "On", a0); }',
                     'public void setSpeed(int a0) { StandIns.member(this, "setSpeed", "(I)V", (Object) a0); }',
                     'public double getLevel() { return (Double) StandIns.member(this, "getLevel", "()D"); }',
                     'StandIns.member(this, "describe", "()Ljava/lang/String;"); }']:
            self.assertIn(line, java)
        # A class derived from a record is one: its own pairs are kept in its base's values.
        java = ulvogen.gen_java(desc, model)
        self.assertIn('public double[] getTag() { return (double[]) standInRecord.get(this, "getTag", "()[D", "Tag"); }',
                      java)
        self.assertNotIn("new com.corvane.standin.Record()", java)
        # The every-member test checks a record's members as any generated class's.
        self.assertIn('tk::member(object, "getTag"', "\n".join(ulvogen.gen_member_test(model.plan(desc), model)))

    def test_getters_named_by_answers_hand_back_a_static_field(self):
        base = ("Base", "class a/Base\njava generated record\n<init> (I)V keeps=Mode\ngetMode ()I\n"
                        "field int FIRST = 3\nfield byte SMALL = 7\n")
        _, model, desc = plan_of("""
            class a/Probe
            base Base
            getFirst ()I  answers=FIRST
            getSmall ()B  answers=SMALL
            getOwn ()I    answers=OWN
            field int OWN = -2
            """, extra=(base,))
        java = ulvogen.gen_java(desc, model)
        # Inherited or its own, the field's value: recorded, never a plain or kept answer.
        for line in ['public int getFirst() { CallLog.record(this, "getFirst"); return CallLog.returned(FIRST); }',
                     'public byte getSmall() { CallLog.record(this, "getSmall"); return CallLog.returned(SMALL); }',
                     'public int getOwn() { CallLog.record(this, "getOwn"); return CallLog.returned(OWN); }']:
            self.assertIn(line, java)
        # The every-member test checks them as it checks any member.
        self.assertIn('tk::member(object, "getFirst"', "\n".join(ulvogen.gen_member_test(model.plan(desc), model)))

    def test_classes_made_on_devices_hand_their_members_to_the_device(self):
        root = ("Feature", """
            class a/Feature
            java generated made-on-device
            kind abstract
            <init> (La/Usb;)V
            """)
        usb = ("Usb", "class a/Usb\nkind interface\n")
        _, model, desc = plan_of("""
            class a/Probe
            base Feature
            <init> (La/Usb;I)V
            get ()I
            """, extra=(root, usb))
        java = ulvogen.gen_java(model.descs["Feature"], model)
        self.assertIn("protected com.corvane.standin.MadeOn standInDevice;", java)
        self.assertIn('standInDevice = com.corvane.standin.MadeOn.of((Object) a0); }', java)
        # A derived class is made on a device as its root is: its constructors find the device among
        # their arguments, its members ask the device first.
        java = ulvogen.gen_java(desc, model)
        self.assertNotIn("protected com.corvane.standin.MadeOn", java)
        for line in ['standInDevice = com.corvane.standin.MadeOn.of((Object) a0, (Object) a1); }',
                     'public int get() { return (Integer) StandIns.memberOn(standInDevice, this, "get", "()I"); }']:
            self.assertIn(line, java)

    def test_hand_written_classes_answering_plain_alone_get_their_members_checked(self):
        text = "class a/Probe\njava handwritten{}\n<init> ()V\nget (I)I\n"
        _, model, desc = plan_of(text.format(" plain-alone"))
        test = "\n".join(ulvogen.gen_member_test(model.plan(desc), model))
        self.assertIn('tk::member(object, "get"', test)
        self.assertIn("tk::constructor<::Probe>(true", test)
        # Without the flag a hand-written class is only constructed.
        _, model, desc = plan_of(text.format(""))
        self.assertNotIn("tk::member", "\n".join(ulvogen.gen_member_test(model.plan(desc), model)))

    def test_bad_takes_and_shapes_are_reported(self):
        master = ("Master", "class a/Master\nfirst ()I\nsecond ()I\n")
        cases = [
            ("class a/Probe\ntake Nobody\n", (), "take Nobody: no such described class"),
            ("class a/Probe\ntake Master second..third\n", (master,),
             "Probe.desc:2: take Master: Master has no row third"),
            ("class a/Probe\ntake Master second..first\n", (master,),
             "Probe.desc:2: take Master second..first: first comes before second in Master"),
            ("class a/Probe\ntake Master first...second\n", (master,),
             "Probe.desc:2: take: first...second is neither a row name nor a span first..last"),
            ("class a/Probe\ntake Master first(I)\n", (master,), "Probe.desc:2: take Master: Master has no row first(I)"),
            ("class a/Probe\ntake Over get\n", (("Over", "class a/Over\nget ()I\nget (I)I\n"),),
             "Probe.desc:2: take Over: get is 2 rows of Over: name one with its parameters, as get()"),
            ("class a/Probe\nshape S\n", (master, ("S.shape", "\ntake Master first..fourth\n")),
             "Probe.desc:2: shape S:2: take Master: Master has no row fourth"),
            ("class a/Probe\ntake Other\n", (("Other", "class a/Other\ntake Probe\n"),),
             "rows taken in a cycle"),
            ("class a/Probe\nshape Missing\n", (), "no Missing.shape"),
            ("class a/Probe\nshape S\n", (("S.shape", "get{what} ()I\n"),), "shape S needs what=..."),
            ("class a/Probe\nshape S what\n", (("S.shape", "x ()I\n"),), "what is not key=value"),
            ("class a/Probe\nshape S what=A\n", (("S.shape", "{what:upper} ()I\n"),), "unknown filter upper"),
            ("class a/Probe\njava forward\n", (), "java forward needs the inherited Java method"),
            ("class a/Probe\njava generated refuse\n", (), "java generated takes only record or made-on-device"),
            ("class a/Probe\njava handwritten plain\n", (), "java handwritten takes only plain-alone"),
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

    def test_bad_descriptions_are_reported_with_their_file_and_line(self):
        # Each is one message naming the file and line at fault, and the
        # generator exits with 1 (an exception escaping main fails the test).
        cases = [  # (description of Probe, further files, the place "File:line", message)
            ("class a/Probe\nget (I\n", (), "Probe:2", "bad JNI signature (I"),
            ("class a/Probe\nget (Q)I\n", (), "Probe:2", "bad type Q in Q"),
            ("class a/Probe\nput ([)V\n", (), "Probe:2", "bad type [ in ["),
            ("class a/Probe\nput (V)V\n", (), "Probe:2", "bad type V in V"),
            ("class a/Probe\nput (IL;)V\n", (), "Probe:2", "bad type L; in IL;"),
            ("class a/Probe\nput (La/Item)V\n", (), "Probe:2", "bad type La/Item in La/Item"),
            ("class a/Probe\nget ()[\n", (), "Probe:2", "bad type [ in ["),
            ("class a/Probe\nget ()II\n", (), "Probe:2", "bad JNI signature ()II"),
            ("class a/Probe\nbase Nowhere\n", (), "Probe:2", "unknown base Nowhere"),
            ("class a/Probe\nbase Other\n", (("Other", "class a/Other\nbase Probe\n"),), "Probe:2",
             "bases in a cycle: Other -> Probe -> Other"),
            ("class a/Probe\nimplements Other\n", (("Other", "class a/Other\n"),), "Probe:2",
             "implements Other, which is not a described interface"),
            ("\nclass a/Probe\n", (("Other", "class a/Probe\n"),), "Probe:2", "class path a/Probe described twice"),
            ("class a/Probe\nread (I)I fills=1\n", (), "Probe:2", "fills=1 does not name an array parameter"),
            ("class a/Probe\nread ([BI)I fills=x\n", (), "Probe:2", "fills=x: fills names parameters by number"),
            ("class a/Probe\nread ([BI)I fills=1,\n", (), "Probe:2", "fills=1,: fills names parameters"),
            ("class a/Probe\nget ()I cname=\n", (), "Probe:2", "cname=: cname needs a C function name"),
            ("class a/Probe\nget ()I nofunc=1\n", (), "Probe:2", "unknown flag nofunc=1"),
            ("class a/Probe\nget ()I lookup=use\n", (), "Probe:2", "lookup=use is for a constructor that creates"),
            ("class a/Probe\nkind abstract\n<init> ()V lookup=use\n", (), "Probe:3", "lookup=use is for a constructor"),
            ("class a/Probe\nfield float X\n", (), "Probe:2", "field X: float is not int, short, byte or one JNI type"),
            ("class a/Probe\nfield int X 5\n", (), "Probe:2", "field X: 5 is not = value"),
            ("class a/Probe\nkind interface\n<init> ()V\n", (), "Probe:3", "an interface has no constructor"),
            ("class a/Probe\nget (I)I shiny\n", (), "Probe:2", "unknown flag shiny"),
            ("get (I)I\n", (), "Probe:1", "no class line"),
            ("class a/Probe\nget\n", (), "Probe:2", "get: neither a statement nor a row"),
            ("class a/Probe\nget (La/Missing;)I\n", (), "Probe:2", "get has types without a conversion (La/Missing;)"),
            ("class a/Probe\nget ()[[D\n", (), "Probe:2", "get has types without a conversion ([[D)"),
            ("class a/Probe\nget ()I # caf\xe9\n".encode("latin-1"), (), "Probe:2", "not UTF-8 text"),
            ("class a/Probe\ntake Other\n", (("Other", "class a/Other\ntake Probe\n"),), "Probe:2",
             "rows taken in a cycle"),
            ("class a/Probe\nget ()I keeps=a,b\n", (), "Probe:2", "keeps= in Probe, which is no record"),
            ("class a/Probe\nset (I)V keeps=1x\n", (), "Probe:2", "keeps=1x: keeps names properties"),
            ("class a/Probe\njava generated record\n<init> (II)V keeps=Count\ngetCount ()I\n", (), "Probe:3",
             "keeps names 1 properties for 2 arguments"),
            ("class a/Probe\njava generated record\n<init> (I)V keeps=Count\ngetCount ()J\n", (), "Probe:3",
             "keeps=Count: Probe has no getter of Count of type I"),
            ("class a/Probe\njava generated record\nreset (I)I keeps=Count\n", (), "Probe:3",
             "keeps on reset names the property of a getter or setter"),
            ("class a/Probe\njava generated record\nsetCount (I)V keeps=Size\n", (), "Probe:3",
             "keeps=Size: no getter and setter of one type keep it"),
            ("class a/Probe\nget ()I answers=9X\n", (), "Probe:2", "answers=9X: answers names a static field"),
            ("class a/Probe\nget ()I answers=MISSING\n", (), "Probe:2",
             "answers=MISSING: Probe has no static field MISSING"),
            ("class a/Probe\nget ()J answers=X\nfield int X = 1\n", (), "Probe:2",
             "answers=X: the field is I, get returns J"),
            ("class a/Probe\nget (I)I answers=X\nfield int X = 1\n", (), "Probe:2",
             "answers= is for an instance method without arguments"),
            ("class a/Probe\nstatic get ()I answers=X\nfield int X = 1\n", (), "Probe:2",
             "answers= is for an instance method without arguments"),
            ("class a/Probe\njava handwritten\nget ()I answers=X\nfield int X = 1\n", (), "Probe:3",
             "answers= in Probe, whose Java class is not generated"),
        ]
        for text, extra, place, message in cases:
            with self.subTest(message=message):
                with tempfile.TemporaryDirectory() as d:
                    for name, body in (("Probe", text),) + extra:
                        with open(os.path.join(d, name + ".desc"), "wb") as f:
                            f.write(body if isinstance(body, bytes) else body.encode())
                    err = io.StringIO()
                    with contextlib.redirect_stderr(err):
                        rc = ulvogen.main(["--proxy-dir", d, "--out", os.path.join(d, "out")])
                    file, line = place.split(":")
                    self.assertEqual(rc, 1)
                    self.assertEqual(err.getvalue().count("\n"), 1, err.getvalue())
                    self.assertTrue(err.getvalue().startswith(f"ulvogen: {os.path.join(d, file)}.desc:{line}: "),
                                    err.getvalue())
                    self.assertIn(message, err.getvalue())

if __name__ == "__main__":
    if "--update" in sys.argv:
        import shutil
        shutil.rmtree(GOLDEN, ignore_errors=True)
        r = generate(FIXTURE, GOLDEN)
        print(r.stderr or f"golden files written to {GOLDEN}")
        sys.exit(r.returncode)
    unittest.main()
