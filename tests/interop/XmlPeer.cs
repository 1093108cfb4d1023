// The XML half of the peer: the runtime's XmlSerializer reads and writes the probe document and
// the dump walks the records under their XML names, the way the C++ dump does.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Text;
using System.Xml;
using System.Xml.Serialization;
using Probe;

public static class XmlPeer {
    public static XmlSerializer Serializer() { return new XmlSerializer(typeof(XmlProbe)); }

    public static void Write(string path) { WriteObject(path, XmlProbe.Sample()); }

    public static void WriteObject(string path, XmlProbe p) {
        using (var w = new StreamWriter(path, false, new UTF8Encoding(false))) Serializer().Serialize(w, p);
    }

    public static string DumpFile(string path) {
        var settings = new XmlReaderSettings { DtdProcessing = DtdProcessing.Prohibit };
        using (var r = XmlReader.Create(path, settings)) return Of(Serializer().Deserialize(r));
    }

    public static string DumpSample() { return Of(XmlProbe.Sample()); }

    static List<string> lines;

    public static string Of(object root) {
        lines = new List<string>();
        Record("", root);
        lines.Sort(string.CompareOrdinal);
        var sb = new StringBuilder();
        foreach (var l in lines) sb.Append(l).Append('\n');
        return sb.ToString();
    }

    static string Join(string p, string n) { return p.Length == 0 ? n : p + "." + n; }

    static string XmlName(MemberInfo m) {
        foreach (var a in m.GetCustomAttributes(true)) {
            if (a is XmlAttributeAttribute) return ((XmlAttributeAttribute)a).AttributeName;
            if (a is XmlElementAttribute) return ((XmlElementAttribute)a).ElementName;
            if (a is XmlArrayAttribute) return ((XmlArrayAttribute)a).ElementName;
        }
        return m.Name;
    }

    static string TypeName(Type t) {
        var a = (XmlTypeAttribute)t.GetCustomAttributes(typeof(XmlTypeAttribute), false).FirstOrDefault();
        return a != null && !string.IsNullOrEmpty(a.TypeName) ? a.TypeName : t.Name;
    }

    static bool Polymorphic(Type declared) {
        return declared.GetCustomAttributes(typeof(XmlIncludeAttribute), false).Length > 0;
    }

    static void Record(string p, object o) {
        var t = o.GetType();
        foreach (var f in t.GetFields(BindingFlags.Instance | BindingFlags.Public)) {
            if (f.IsDefined(typeof(XmlIgnoreAttribute), true)) continue;
            Value(Join(p, XmlName(f)), f.GetValue(o), f.FieldType);
        }
        foreach (var prop in t.GetProperties(BindingFlags.Instance | BindingFlags.Public)) {
            if (!prop.Name.EndsWith("NullableReader")) continue;
            // A text property stands for the nullable field it reads and writes.
            // An optional enumeration written by its number (the skip currency) dumps as that number.
            var field = t.GetField(prop.Name.Substring(0, prop.Name.Length - "NullableReader".Length));
            var v = field.GetValue(o);
            Value(Join(p, XmlName(prop)), v is Enum ? (object)Convert.ToInt32(v) : v, field.FieldType);
        }
    }

    static string Scalar(object v) {
        if (v is float && float.IsNaN((float)v)) return "NaN";
        if (v is double && double.IsNaN((double)v)) return "NaN";
        if (v is DateTime) {
            var d = (DateTime)v;
            return "t" + (d.Kind == DateTimeKind.Local ? d.ToUniversalTime().Ticks : d.Ticks);
        }
        if (v is Enum) {
            // Under the name the file writes, which a member may declare apart from its own.
            var member = v.GetType().GetField(v.ToString());
            var named = member == null ? null : (XmlEnumAttribute)member.GetCustomAttributes(typeof(XmlEnumAttribute), false).FirstOrDefault();
            return named != null ? named.Name : v.ToString();
        }
        if (v is Guid) return "\"" + v + "\"";
        return Dump.Scalar(v);
    }

    static void Value(string p, object v, Type declared) {
        if (v == null) { lines.Add(p + "=null"); return; }
        var t = v.GetType();
        if (t.IsPrimitive || t.IsEnum || v is string || v is DateTime || v is Guid) { lines.Add(p + "=" + Scalar(v)); return; }
        if (v is IList) {
            var l = (IList)v;
            var element = declared.IsArray ? declared.GetElementType() : declared.GetGenericArguments()[0];
            lines.Add(p + ".count=" + l.Count);
            for (int i = 0; i < l.Count; ++i) Value(p + "[" + i + "]", l[i], element);
            return;
        }
        if (Polymorphic(declared)) lines.Add(p + ".type=" + TypeName(t));
        Record(p, v);
    }
}
