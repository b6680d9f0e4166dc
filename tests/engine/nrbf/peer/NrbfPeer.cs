// A real .NET peer for the NRBF interoperability tests: serialises the header list and the recording
// with the binary formatter, reads what our writer produced, and prints the same canonical dump as
// tests/engine/nrbf/ReplayModel.h. The test compiles it with mcs and runs it with mono.
//
//   write-headers <file> <count>          write-recording <file> <frames> <capacity>
//   read-headers <file>                   read-recording <file>        (dump on stdout)
//   wrap <bytes-file> <file>              unwrap <file> <bytes-file>   (a byte array as root)
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum GameMode { }
public enum TutorialType { }
public enum Location { }
public enum WeatherTime { }
public enum WindDirection { }
public enum WindSpeed { }
public enum ChallengeID { }
public enum ChallengeType { }
public enum CharacterState { }
public enum TrickSelectionType { }
public enum BoardGrabType { }
public enum AirTrickType { }

[Serializable] public class GameParameters {
    public GameMode mGameMode; public TutorialType mTutorial; public Location mLocation;
    public WeatherTime mWeatherTime; public WindDirection mWindDirection; public WindSpeed mWindSpeed;
    public ChallengeID mChallengeID; public ChallengeType mChallengeType;
    public int mKiteID, mKiteColorID, mBoardID, mCharacterID, mHarnessID, mChallengeShakasAwarded;
    public bool mBoardInUse, mBoardCanCarve, mCanJump, mCanGrab, mFirstTimeGameModeSuccess,
        mAllowBoardSettingChanges, mAllowBarControlSettingChanges;
}

[Serializable] public class ReplayDataHeader {
    public DateTime mDateTime; public GameParameters mGameSettings; public string mDataPath;
}

// The engine's vector types are not serialisable themselves: surrogates write them.
public struct Vec3 { public float x, y, z; }
public struct Quat { public float x, y, z, w; }

[Serializable] public class AirTrickDescriptor {
    public AirTrickType pTrickType; public bool pIsJumpRotation, pLandOnLeadingFoot; public int pRotationRequired;
    public float pIdealTimeForLanding, pPopRotationSpeed, pRotateToAxisSpeed, pRotateToAxisPerc, pPopPerc, pBoostPerc;
    public List<BoardGrabType> pGrabs = new List<BoardGrabType>();
}
[Serializable] public class JumpData_Replay {
    public AirTrickDescriptor mTrickDescription; public BoardGrabType mCurrentGrab;
    public float mTakeoffSpeed, mLandingSpeed, mTimeInAir, mAnimInAirPerc, mTimeLanded, mRotAchievedPerc;
    public bool mAnimTakingOff, mAnimLanding, mHasLanded, mToesideTakeoff, mDataValid;
}
[Serializable] public class InputData_Replay { public float mBarAngle, mAccelerometerY; }
[Serializable] public class CharacterData_Replay {
    public Quat mRotation; public Vec3 mPosition, mBoardVelocity;
    public float mPopScoreDuringLoad, mBoardSpeed, mBoardSpeedNormalised, mBoardCarveSpeedNormalised, mBoardLeanAngle,
        mAbsorbtionPerc;
    public bool mRiderInWater; public CharacterState mCharacterState; public TrickSelectionType mTricksAvailable;
    public JumpData_Replay mJumpData = new JumpData_Replay();
}
[Serializable] public class KiteData_Replay { public Vec3 mPosition; public Quat mRotation, mLinesRotation; }
[Serializable] public class AnimData_Replay {
    public Vec3 mLookAtPosition; public float mLookAtWeight, mKiteAngle, mHandednessPerc, mControlBarOffset;
    public Quat mHandTargetRotLeft; public Vec3 mHandTargetPosLeft; public float mHandWeightLeft;
    public Quat mHandTargetRotRight; public Vec3 mHandTargetPosRight; public float mHandWeightRight;
    public int mGrabID;
}
[Serializable] public class ReplayFrameData {
    public float mGameTime;
    public InputData_Replay mInputData = new InputData_Replay();
    public CharacterData_Replay mCharacterData = new CharacterData_Replay();
    public KiteData_Replay mKiteData = new KiteData_Replay();
    public AnimData_Replay mAnimData = new AnimData_Replay();
}
[Serializable] public class ReplayData {
    public List<ReplayFrameData> mFrameData; public int mCurrentSaveFrame;
    public float mReplayStartGameTime, mReplayEndGameTime;
}

class Vec3Surrogate : ISerializationSurrogate {
    public void GetObjectData(object o, SerializationInfo info, StreamingContext c) {
        var v = (Vec3)o; info.AddValue("x", v.x); info.AddValue("y", v.y); info.AddValue("z", v.z);
    }
    public object SetObjectData(object o, SerializationInfo info, StreamingContext c, ISurrogateSelector s) {
        var v = (Vec3)o; v.x = info.GetSingle("x"); v.y = info.GetSingle("y"); v.z = info.GetSingle("z"); return v;
    }
}
class QuatSurrogate : ISerializationSurrogate {
    public void GetObjectData(object o, SerializationInfo info, StreamingContext c) {
        var q = (Quat)o;
        info.AddValue("w", q.w); info.AddValue("x", q.x); info.AddValue("y", q.y); info.AddValue("z", q.z);
    }
    public object SetObjectData(object o, SerializationInfo info, StreamingContext c, ISurrogateSelector s) {
        var q = (Quat)o;
        q.w = info.GetSingle("w"); q.x = info.GetSingle("x"); q.y = info.GetSingle("y"); q.z = info.GetSingle("z");
        return q;
    }
}

// Maps the game's library and class names to this program's classes.
class GameBinder : SerializationBinder {
    const string ListPrefix = "System.Collections.Generic.List`1[[";
    static Type Find(string name) {
        if (name == "KiteSurf.Math.Vector3") return typeof(Vec3);
        if (name == "KiteSurf.Math.Quaternion") return typeof(Quat);
        return typeof(GameBinder).Assembly.GetType(name);
    }
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName.StartsWith(ListPrefix)) {
            string inner = typeName.Substring(ListPrefix.Length, typeName.Length - ListPrefix.Length - 2);
            Type element = Find(inner.Substring(0, inner.IndexOf(',')));
            return element == null ? null : typeof(List<>).MakeGenericType(element);
        }
        if (typeName.EndsWith("[]")) {
            Type element = Find(typeName.Substring(0, typeName.Length - 2));
            return element == null ? null : element.MakeArrayType();
        }
        return Find(typeName);
    }
}

static class Peer {
    static float F(int i, int k) { return (float)((i * 131 + k * 977) % 2001 - 1000) * 0.25f; }
    static int I(int i, int k) { return (i * 13 + k * 5) % 97; }
    static bool B(int i, int k) { return (i + k) % 3 == 0; }
    static Quat Q(int i, int k) { return new Quat { x = F(i, k), y = F(i, k + 1), z = F(i, k + 2), w = F(i, k + 3) }; }
    static Vec3 V(int i, int k) { return new Vec3 { x = F(i, k), y = F(i, k + 1), z = F(i, k + 2) }; }

    static BinaryFormatter Formatter(bool surrogates) {
        var f = new BinaryFormatter();
        f.Binder = new GameBinder();
        if (surrogates) {
            var ss = new SurrogateSelector();
            var all = new StreamingContext(StreamingContextStates.All);
            ss.AddSurrogate(typeof(Vec3), all, new Vec3Surrogate());
            ss.AddSurrogate(typeof(Quat), all, new QuatSurrogate());
            f.SurrogateSelector = ss;
        }
        return f;
    }

    static void Save(string path, object root, bool surrogates) {
        using (var s = File.Create(path)) Formatter(surrogates).Serialize(s, root);
    }
    static object Load(string path, bool surrogates) {
        using (var s = File.OpenRead(path)) return Formatter(surrogates).Deserialize(s);
    }

    static List<ReplayDataHeader> MakeHeaders(int count) {
        var list = new List<ReplayDataHeader>();
        for (int h = 0; h < count; ++h) {
            var s = new GameParameters();
            s.mGameMode = (GameMode)(I(h, 0) % 9); s.mTutorial = (TutorialType)(I(h, 1) % 9);
            s.mLocation = (Location)(I(h, 2) % 9); s.mWeatherTime = (WeatherTime)(I(h, 3) % 9);
            s.mWindDirection = (WindDirection)(I(h, 4) % 9); s.mWindSpeed = (WindSpeed)(I(h, 5) % 9);
            s.mChallengeID = (ChallengeID)(I(h, 6) % 9); s.mChallengeType = (ChallengeType)(I(h, 7) % 9);
            s.mKiteID = I(h, 10); s.mKiteColorID = I(h, 11); s.mBoardID = I(h, 12); s.mCharacterID = I(h, 13);
            s.mHarnessID = I(h, 14); s.mChallengeShakasAwarded = I(h, 15);
            s.mBoardInUse = B(h, 0); s.mBoardCanCarve = B(h, 1); s.mCanJump = B(h, 2); s.mCanGrab = B(h, 3);
            s.mFirstTimeGameModeSuccess = B(h, 4); s.mAllowBoardSettingChanges = B(h, 5);
            s.mAllowBarControlSettingChanges = B(h, 6);
            long ticks = 630822816000000000L + h * 36000000000L + 15000000L;
            list.Add(new ReplayDataHeader {
                mDateTime = new DateTime(ticks, DateTimeKind.Local), mGameSettings = s,
                mDataPath = "/" + (h * 3600 + 1) + ".5.rep" });
        }
        return list;
    }

    static ReplayData MakeRecording(int frames, int capacity) {
        var r = new ReplayData { mFrameData = new List<ReplayFrameData>(capacity), mCurrentSaveFrame = I(7, 7),
                                 mReplayStartGameTime = F(7, 8), mReplayEndGameTime = F(7, 9) };
        int[][] grabs = { new int[0], new[] { 2 }, new[] { 1, 2, 3, 4, 0 }, new int[0] };
        var descriptors = new AirTrickDescriptor[4];
        for (int d = 0; d < 4; ++d) {
            var a = new AirTrickDescriptor { pTrickType = (AirTrickType)(d + 1), pIsJumpRotation = B(d, 1),
                pLandOnLeadingFoot = B(d, 2), pRotationRequired = 180 * d, pIdealTimeForLanding = F(1000 + d, 0),
                pPopRotationSpeed = F(1000 + d, 1), pRotateToAxisSpeed = F(1000 + d, 2),
                pRotateToAxisPerc = F(1000 + d, 3), pPopPerc = F(1000 + d, 4), pBoostPerc = F(1000 + d, 5) };
            foreach (int g in grabs[d]) a.pGrabs.Add((BoardGrabType)g);
            descriptors[d] = a;
        }
        for (int i = 0; i < frames; ++i) {
            var f = new ReplayFrameData { mGameTime = F(i, 0) };
            f.mInputData.mBarAngle = F(i, 1); f.mInputData.mAccelerometerY = F(i, 2);
            var c = f.mCharacterData;
            c.mRotation = Q(i, 3); c.mPosition = V(i, 7); c.mBoardVelocity = V(i, 10);
            c.mPopScoreDuringLoad = F(i, 13); c.mBoardSpeed = F(i, 14); c.mBoardSpeedNormalised = F(i, 15);
            c.mBoardCarveSpeedNormalised = F(i, 16); c.mBoardLeanAngle = F(i, 17); c.mAbsorbtionPerc = F(i, 18);
            c.mRiderInWater = B(i, 0); c.mCharacterState = (CharacterState)(I(i, 1) % 8);
            c.mTricksAvailable = (TrickSelectionType)(I(i, 2) % 4);
            var j = c.mJumpData;
            j.mTrickDescription = i % 5 == 4 ? null : descriptors[i % 5];
            j.mCurrentGrab = (BoardGrabType)(I(i, 3) % 5);
            j.mTakeoffSpeed = F(i, 19); j.mLandingSpeed = F(i, 20); j.mTimeInAir = F(i, 21);
            j.mAnimInAirPerc = F(i, 22); j.mTimeLanded = F(i, 23); j.mRotAchievedPerc = F(i, 24);
            j.mAnimTakingOff = B(i, 1); j.mAnimLanding = B(i, 2); j.mHasLanded = B(i, 3);
            j.mToesideTakeoff = B(i, 4); j.mDataValid = B(i, 5);
            f.mKiteData.mPosition = V(i, 25); f.mKiteData.mRotation = Q(i, 28); f.mKiteData.mLinesRotation = Q(i, 32);
            var a = f.mAnimData;
            a.mLookAtPosition = V(i, 36); a.mLookAtWeight = F(i, 39); a.mKiteAngle = F(i, 40);
            a.mHandednessPerc = F(i, 41); a.mControlBarOffset = F(i, 42);
            a.mHandTargetRotLeft = Q(i, 43); a.mHandTargetPosLeft = V(i, 47); a.mHandWeightLeft = F(i, 50);
            a.mHandTargetRotRight = Q(i, 51); a.mHandTargetPosRight = V(i, 55); a.mHandWeightRight = F(i, 58);
            a.mGrabID = I(i, 4);
            r.mFrameData.Add(f);
        }
        return r;
    }

    static StringBuilder sb = new StringBuilder();
    static void P(float v) { sb.Append(' ').Append(BitConverter.ToUInt32(BitConverter.GetBytes(v), 0).ToString("x8")); }
    static void P(long v) { sb.Append(' ').Append(v); }
    static void P(bool v) { sb.Append(v ? " 1" : " 0"); }
    static void P(Vec3 v) { P(v.x); P(v.y); P(v.z); }
    static void P(Quat q) { P(q.x); P(q.y); P(q.z); P(q.w); }

    static string DumpHeaders(List<ReplayDataHeader> list) {
        sb.Clear().Append("headers"); P(list.Count); sb.Append('\n');
        foreach (var h in list) {
            var s = h.mGameSettings;
            sb.Append("header"); P(h.mDateTime.Ticks); P((int)h.mDateTime.Kind); sb.Append(' ').Append(h.mDataPath);
            P((int)s.mGameMode); P((int)s.mTutorial); P((int)s.mLocation); P((int)s.mWeatherTime);
            P((int)s.mWindDirection); P((int)s.mWindSpeed); P((int)s.mChallengeID); P((int)s.mChallengeType);
            P(s.mKiteID); P(s.mKiteColorID); P(s.mBoardID); P(s.mCharacterID); P(s.mHarnessID);
            P(s.mChallengeShakasAwarded);
            P(s.mBoardInUse); P(s.mBoardCanCarve); P(s.mCanJump); P(s.mCanGrab); P(s.mFirstTimeGameModeSuccess);
            P(s.mAllowBoardSettingChanges); P(s.mAllowBarControlSettingChanges);
            sb.Append('\n');
        }
        return sb.ToString();
    }

    static string DumpRecording(ReplayData r) {
        var seen = new List<AirTrickDescriptor>();
        sb.Clear().Append("recording"); P(r.mFrameData.Count); P(r.mFrameData.Capacity); P(r.mCurrentSaveFrame);
        P(r.mReplayStartGameTime); P(r.mReplayEndGameTime); sb.Append('\n');
        foreach (var f in r.mFrameData) {
            var c = f.mCharacterData; var j = c.mJumpData; var k = f.mKiteData; var a = f.mAnimData;
            sb.Append("frame"); P(f.mGameTime); P(f.mInputData.mBarAngle); P(f.mInputData.mAccelerometerY);
            P(c.mRotation); P(c.mPosition); P(c.mBoardVelocity);
            P(c.mPopScoreDuringLoad); P(c.mBoardSpeed); P(c.mBoardSpeedNormalised); P(c.mBoardCarveSpeedNormalised);
            P(c.mBoardLeanAngle); P(c.mAbsorbtionPerc); P(c.mRiderInWater); P((int)c.mCharacterState);
            P((int)c.mTricksAvailable);
            int trick = -1;
            if (j.mTrickDescription != null) {
                trick = seen.FindIndex(d => ReferenceEquals(d, j.mTrickDescription));
                if (trick < 0) { trick = seen.Count; seen.Add(j.mTrickDescription); }
            }
            sb.Append(" jump"); P(trick); P((int)j.mCurrentGrab);
            P(j.mTakeoffSpeed); P(j.mLandingSpeed); P(j.mTimeInAir); P(j.mAnimInAirPerc); P(j.mTimeLanded);
            P(j.mRotAchievedPerc);
            P(j.mAnimTakingOff); P(j.mAnimLanding); P(j.mHasLanded); P(j.mToesideTakeoff); P(j.mDataValid);
            sb.Append(" kite"); P(k.mPosition); P(k.mRotation); P(k.mLinesRotation);
            sb.Append(" anim"); P(a.mLookAtPosition); P(a.mLookAtWeight); P(a.mKiteAngle); P(a.mHandednessPerc);
            P(a.mControlBarOffset); P(a.mHandTargetRotLeft); P(a.mHandTargetPosLeft); P(a.mHandWeightLeft);
            P(a.mHandTargetRotRight); P(a.mHandTargetPosRight); P(a.mHandWeightRight); P(a.mGrabID);
            sb.Append('\n');
        }
        foreach (var d in seen) {
            sb.Append("descriptor"); P((int)d.pTrickType); P(d.pIsJumpRotation); P(d.pLandOnLeadingFoot);
            P(d.pRotationRequired); P(d.pIdealTimeForLanding); P(d.pPopRotationSpeed); P(d.pRotateToAxisSpeed);
            P(d.pRotateToAxisPerc); P(d.pPopPerc); P(d.pBoostPerc); P(d.pGrabs.Capacity); P(d.pGrabs.Count);
            foreach (var g in d.pGrabs) P((int)g);
            sb.Append('\n');
        }
        return sb.ToString();
    }

    static int Main(string[] args) {
        try {
            switch (args[0]) {
                case "write-headers": Save(args[1], MakeHeaders(int.Parse(args[2])), false); break;
                case "read-headers": Console.Write(DumpHeaders((List<ReplayDataHeader>)Load(args[1], false))); break;
                case "write-recording":
                    Save(args[1], MakeRecording(int.Parse(args[2]), int.Parse(args[3])), true); break;
                case "read-recording": Console.Write(DumpRecording((ReplayData)Load(args[1], true))); break;
                case "wrap": Save(args[2], File.ReadAllBytes(args[1]), true); break;
                case "unwrap": File.WriteAllBytes(args[2], (byte[])Load(args[1], true)); break;
                default: Console.Error.WriteLine("unknown command " + args[0]); return 2;
            }
            return 0;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }
}
