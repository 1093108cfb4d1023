// The independent peer: reads and writes the game's files with the runtime's own serialisers and
// prints the canonical dump that the C++ side prints for the same records.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Peer {
    static int Main(string[] args) {
        if (args.Length < 2) { Console.Error.WriteLine("usage: Peer.exe MODE FILE [OUT]"); return 2; }
        try {
            switch (args[0]) {
            case "write-binary": WriteBinary(args[1], SlotProbe.Sample()); return 0;
            case "dump-binary": Save(args[2], DumpBinary(args[1])); return 0;
            case "sample-binary": Save(args[1], Dump.Of(SlotProbe.Sample())); return 0;
            case "write-save": WriteBinary(args[1], SaveLoad.Sample()); return 0;
            case "dump-save": Save(args[2], DumpBinary(args[1])); return 0;
            case "sample-save": Save(args[1], Dump.Of(SaveLoad.Sample())); return 0;
            case "write-xml": XmlPeer.Write(args[1]); return 0;
            case "dump-xml": Save(args[2], XmlPeer.DumpFile(args[1])); return 0;
            case "sample-xml": Save(args[1], XmlPeer.DumpSample()); return 0;
            case "bench-binary": Bench.Binary(int.Parse(args[1])); return 0;
            case "bench-xml": Bench.Xml(int.Parse(args[1])); return 0;
            case "bench-items": Bench.Items(args[1]); return 0;
            }
            if (QuestPeer.Run(args[0], args)) return 0;
        } catch (Exception e) { Console.Error.WriteLine(e); return 1; }
        Console.Error.WriteLine("unknown mode " + args[0]);
        return 2;
    }

    public static void WriteBinary(string path, object root) {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, root);
    }

    static string DumpBinary(string path) {
        using (var f = File.OpenRead(path)) return Dump.Of(new BinaryFormatter().Deserialize(f));
    }

    public static void Save(string path, string text) { File.WriteAllText(path, text, new UTF8Encoding(false)); }
}

/// Canonical dump by reflection: fields in declaration order, floats as bits, dictionaries by key.
public static class Dump {
    public static string Of(object root) { var sb = new StringBuilder(); Record(sb, "", root); return sb.ToString(); }

    static string Join(string p, string n) { return p.Length == 0 ? n : p + "." + n; }

    static void Record(StringBuilder sb, string p, object o) {
        foreach (var f in o.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)) {
            if (f.IsNotSerialized) continue;
            Value(sb, Join(p, f.Name), f.GetValue(o));
        }
    }

    public static string Scalar(object v) {
        if (v is bool) return (bool)v ? "true" : "false";
        if (v is float) return "f" + BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0).ToString("x8");
        if (v is double) return "d" + BitConverter.DoubleToInt64Bits((double)v).ToString("x16");
        if (v is string) return "\"" + (string)v + "\"";
        if (v is Enum) return Convert.ToInt64(v).ToString();
        return Convert.ToString(v, System.Globalization.CultureInfo.InvariantCulture);
    }

    static void Value(StringBuilder sb, string p, object v) {
        if (v == null) { sb.Append(p).Append("=null\n"); return; }
        var t = v.GetType();
        if (t.IsPrimitive || t.IsEnum || v is string) { sb.Append(p).Append('=').Append(Scalar(v)).Append('\n'); return; }
        if (v is IDictionary) {
            var d = (IDictionary)v;
            sb.Append(p).Append(".count=").Append(d.Count).Append('\n');
            var keys = d.Keys.Cast<object>().ToList();
            keys.Sort((a, b) => a is string ? string.CompareOrdinal((string)a, (string)b) : ((IComparable)a).CompareTo(b));
            foreach (var k in keys) Value(sb, p + "[" + Scalar(k) + "]", d[k]);
            return;
        }
        if (v is IList) {
            var l = (IList)v;
            sb.Append(p).Append(".count=").Append(l.Count).Append('\n');
            for (int i = 0; i < l.Count; ++i) Value(sb, p + "[" + i + "]", l[i]);
            return;
        }
        Record(sb, p, v);
    }
}
