// The background figure: positions through World, View and Projection,
// coloured per vertex.

matrix World;
matrix View;
matrix Projection;

struct VertexOut
{
    float4 position : SV_POSITION;
    float4 color : COLOR0;
};

VertexOut VS(float4 position : POSITION, float4 color : COLOR)
{
    VertexOut output;
    output.position = mul(position, World);
    output.position = mul(output.position, View);
    output.position = mul(output.position, Projection);
    output.color = color;
    return output;
}

float4 PS(VertexOut input) : SV_Target
{
    return input.color;
}

technique10 Render
{
    pass P0
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(NULL);
        SetPixelShader(CompileShader(ps_4_0, PS()));
    }
}
